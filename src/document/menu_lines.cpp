/*
 * Classifies single lines of menu sections by prefix tests on views, folding letter case as it
 * compares, so no text is copied.
 */
#include "document/menu_lines.h"

#include "document/text.h"

namespace mirquet {

bool IsButtonBarSection(std::string_view sectionName) {
    return sectionName == "BUTTONBAR";
}

bool IsButtonCountKey(std::string_view key) {
    // The exact size turns away longer keys such as "BUTTONCOUNT2" or "BUTTONCOUNT ", which the
    // prefix test alone would accept.
    return key.size() == 11 && StartsWithUpper(key, "BUTTONCOUNT");
}

bool IsButtonCountLine(std::string_view line) {
    return StartsWithUpper(line, "BUTTONCOUNT=");
}

bool IsButtonCountMark(std::string_view line) {
    return StartsWithUpper(Trim(line), "BUTTONCOUNT=");
}

bool BelongsToNoItem(std::string_view sectionName, std::string_view line) {
    return (IsButtonBarSection(sectionName) && IsButtonCountLine(line)) || IsRedirectLine(line);
}

bool IsRedirectLine(std::string_view line) {
    return StartsWithUpper(TrimLeft(line), "REDIRECTSECTION=");
}

}  // namespace mirquet
