// The lines that the merge works on: each line of the three files with what is needed to
// write it back as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_forms.h"

namespace mirquet {

struct Line {
    std::string text;      // without its line end
    bool loneCr = false;   // ended by a lone CR in a CR LF file, not by the file's own line end
    bool unended = false;  // the file's last line had no line end
    // In a menu item's line: where the item number stood, taken out of the text.
    std::size_t numberAt = std::string::npos;

    bool operator==(const Line& other) const { return text == other.text; }
};
using Lines = std::vector<Line>;

// The number of line ends in a text of the form: its CRs in a CR LF text, its LFs in an LF one.
std::size_t LineEndCount(std::string_view text, LineEnd lineEnd);

// The lines of a text, split by the line ends of its form.
Lines SplitLines(std::string_view text, LineEnd lineEnd);

// The text of the lines, each ended the way of the form; a line keeps its odd line end in a CR
// LF text, and the last line stays without a line end when it had none.
std::string JoinLines(const Lines& lines, LineEnd lineEnd);

// A line that the merge writes itself.
Line MadeLine(std::string text);

// Appends the lines to the result.
void Append(Lines& result, const Lines& lines);

// Moves the lines to the end of the result.
void MoveAppend(Lines& result, Lines& lines);

}  // namespace mirquet
