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
    std::string oddEnd;    // a line end other than its file's own (a lone CR in a CR LF file)
    bool unended = false;  // the file's last line had no line end

    bool operator==(const Line& other) const { return text == other.text; }
};
using Lines = std::vector<Line>;

// The lines of a text, split by the line ends of its form.
Lines SplitLines(std::string_view text, LineEnd lineEnd);

// The text of the lines, each ended the way of the form; a line keeps its odd line end in a CR
// LF text, and the last line stays without a line end when it had none.
std::string JoinLines(const Lines& lines, LineEnd lineEnd);

// A line that the merge writes itself.
Line MadeLine(std::string text);

// Appends the lines to the result.
void Append(Lines& result, const Lines& lines);

}  // namespace mirquet
