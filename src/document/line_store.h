// Filling the line store from an open file, the one test for blank and comment lines, and
// closing the command files.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/session.h"

namespace mirquet {

class LineWriter;

// Reads the open file into Lines(1) to Lines(LineCount), at most 20000 lines, growing the work
// arrays by 100 whenever a line fills the highest index. When the file holds more lines, the
// fault is reported and ErrorFlag is 1; otherwise ErrorFlag is left as it was.
void ReadLines(WorkSession& session, int fileNumber);

// 1 when Lines(line) is empty, spaces only, or has ";" as its first character after leading
// spaces; else 0.
int IsBlankOrComment(const WorkState& state, int32_t line);

// The line as the conversions write it: its spaces removed at both ends, but at its end only
// where a "[" follows them, which would otherwise begin a header ("  [x]" is no header).
std::string_view TrimmedForWriting(std::string_view line);

// Writes Lines(first) to Lines(last), each as TrimmedForWriting gives it, through a conversion's
// writer.
void WriteTrimmed(const WorkState& state, LineWriter& out, int32_t first, int32_t last);

// Closes file numbers 1, 2, 3 and 5; a number that is not open is passed over.
void CloseAllFiles(TextFiles& files);

}  // namespace mirquet
