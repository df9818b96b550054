// The two commands from the click to their end: NumToSep ("Format Wincmd.ini for comparison")
// and SepToNum ("Restore INI format"). Each settles its file names (settings file, defaults,
// file dialogs), refuses one file as both input and output, remembers the names, checks and
// opens its files, reads and scans the input, converts it, and puts the output in place only
// when the conversion ran to its end.
#pragma once

#include <string>

#include "document/session.h"

namespace mirquet {

enum class Command { NumToSep, SepToNum };

void NumToSep(Session& session);
void SepToNum(Session& session);

// True, after showing why, when the command's input and output name one file: the same text,
// or one existing file under two names.
bool RefuseSameFile(Session& session, Command command);

// Checks and opens the command's input and output, reads and scans the input, converts it and
// writes the output in place of its file. With memoryOutput the output is checked by no one and
// its bytes go there instead. Afterwards ErrorFlag is 0, or 1 when the command stopped.
void RunConversion(Session& session, Command command, std::string* memoryOutput = nullptr);

}  // namespace mirquet
