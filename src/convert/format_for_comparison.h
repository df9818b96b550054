// Format for comparison: the working stage of NumToSep. Puts the sections in the order of their
// names, orders the settings of plain sections (each with the comments above it) and the lines
// of menu sections by item number and key prefix, and writes the separated file: item numbers
// taken out of menu keys, a separator line (one space) before each group of one item number.
#pragma once

#include "document/session.h"

namespace mirquet {

// Works on the line store read from InputIniPath and its section table, and writes the separated
// file to file number 2. Lines above the first section's block come first, trimmed. Afterwards
// ErrorFlag is 0, or 1 when a fault was reported and the conversion stopped.
void FormatForComparison(WorkSession& session);

}  // namespace mirquet
