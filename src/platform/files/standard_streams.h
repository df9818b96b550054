// The command-line program's standard streams and arguments. On Windows, arguments arrive in
// UTF-16 and become UTF-8, a console shows messages through its wide-character calls, and
// standard output is always written as bytes, never translated. Standard error shows no raw
// control characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirquet {

// The program's arguments in UTF-8, without the program's name.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// True when standard input is a terminal that a person answers at (not a file, a pipe or NUL).
bool StandardInputIsTerminal();

// Writes the bytes to standard output. Nothing when they all arrived, else the system's reason.
std::optional<std::string> WriteStandardOutput(std::string_view bytes);

// Writes the UTF-8 text to standard error (to a console as text, else as its bytes), its control
// characters in caret notation.
void WriteStandardError(std::string_view text);

// The text with each control byte but TAB, LF and CR in caret notation (^@ for NUL, ^G for BEL,
// ^[ for ESC, ^? for DEL) and each C1 control, a UTF-8 character U+0080 to U+009F or a byte 0x80
// to 0x9F outside a UTF-8 character, as "\x9B", so that bytes from a file cannot drive the
// terminal that shows them.
std::string CaretNotation(std::string_view text);

// Lets a size limit on files make a write fail rather than end the program.
void IgnoreFileSizeLimitSignal();

}  // namespace mirquet
