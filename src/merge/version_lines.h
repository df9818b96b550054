// The lines of the three versions that the merge reads: each line of a file with what is needed
// to write it back as it was, and the number that the merge may give it. A line is a view into the
// decoded text of its file, which outlives the merge, so that reading a file costs no copy of its
// lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/file_forms.h"

namespace mirquet {

struct VersionLine {
    // Without its line end: a view into its file's text, or into a text that outlives the line.
    std::string_view text;
    // In a menu item's line: where its item number stands in the text, and its length; in a
    // button bar's button count line, its count. Lines are compared without it, as the merge
    // numbers items and counts buttons anew.
    std::size_t numberAt = std::string::npos;
    // The number written in its place, once the item has its number in the result.
    long long newNumber = -1;
    std::uint32_t numberLength = 0;
    bool loneCr = false;   // ended by a lone CR in a CR LF file, not by the file's own line end
    bool unended = false;  // the file's last line had no line end

    // The text before and after the item number (all of it before a line without one).
    std::string_view beforeNumber() const { return text.substr(0, numberAt); }
    std::string_view afterNumber() const {
        return numberAt == std::string::npos ? std::string_view()
                                             : text.substr(numberAt + numberLength);
    }

    bool operator==(const VersionLine& other) const;
};
using VersionLines = std::vector<VersionLine>;

// The lines of a text, split by the line ends of its form: views into the text. Room is made
// for the number of lines given, when it is known.
VersionLines SplitLines(std::string_view text, LineEnd lineEnd, std::size_t expectedLines = 0);

// The text of the lines, each ended the way of the form; a line keeps its odd line end in a CR
// LF text, and the last line stays without a line end when it had none. An item line is
// written with its new number.
std::string JoinLines(const VersionLines& lines, LineEnd lineEnd);

// The lines from the first through the last, which follows it in the same block.
inline std::span<const VersionLine> Through(const VersionLine* first, const VersionLine* last) {
    return {first, static_cast<std::size_t>(last - first) + 1};
}

// A line of the text, which outlives it.
VersionLine LineOf(std::string_view text);

}  // namespace mirquet
