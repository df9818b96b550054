// Filling the line store from an open file, the one test for blank and comment lines, and
// closing the command files.
#pragma once

#include <cstdint>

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

// Writes Lines(first) to Lines(last), each with its spaces removed at both ends, through a
// conversion's writer.
void WriteTrimmed(const WorkState& state, LineWriter& out, int32_t first, int32_t last);

// Closes file numbers 1, 2, 3 and 5; a number that is not open is passed over.
void CloseAllFiles(TextFiles& files);

}  // namespace mirquet
