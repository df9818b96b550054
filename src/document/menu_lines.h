// The lines with a meaning of their own in menu sections: the button count of a button bar,
// and the redirect line. Three readings of "a button count" are needed, each by its own rule:
// the scanner looks at the key, the format stage at the line as it stands, and the restore
// stage at the line with its spaces removed.
#pragma once

#include <string_view>

#include "document/text.h"

namespace mirquet {

// True for the section that holds a button bar: its upper-cased name is "BUTTONBAR".
inline bool IsButtonBarSection(std::string_view sectionName) {
    return sectionName == "BUTTONBAR";
}

// True when the key of a command line (the text left of "=" after leading spaces) is
// "BUTTONCOUNT" in any letter case, with nothing between it and "=". The scanner's rule.
inline bool IsButtonCountKey(std::string_view key) {
    return key.size() == 11 && StartsWithUpper(key, "BUTTONCOUNT");
}

// True when the line's first 12 characters, upper-cased and not trimmed, are "BUTTONCOUNT=".
// The format stage's rule.
inline bool IsButtonCountLine(std::string_view line) {
    return StartsWithUpper(line, "BUTTONCOUNT=");
}

// True when the line, its spaces removed at both ends and upper-cased, begins with
// "BUTTONCOUNT=". The restore stage's rule.
inline bool IsButtonCountMark(std::string_view line) {
    return StartsWithUpper(Trim(line), "BUTTONCOUNT=");
}

// True for a line that redirects a section to another file: with its leading spaces removed
// and upper-cased, it begins with "REDIRECTSECTION=". It belongs to no menu item.
inline bool IsRedirectLine(std::string_view line) {
    return StartsWithUpper(TrimLeft(line), "REDIRECTSECTION=");
}

// True for a line of a menu section that belongs to no menu item: the button count line of a
// button bar (by the format stage's rule) and the redirect line.
inline bool BelongsToNoItem(std::string_view sectionName, std::string_view line) {
    return (IsButtonBarSection(sectionName) && IsButtonCountLine(line)) || IsRedirectLine(line);
}

}  // namespace mirquet
