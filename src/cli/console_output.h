// What every command of mirquet-cli writes through: its result to standard output, its faults
// to standard error, each line of them no longer than a message detail, with the program's name
// in front.
#pragma once

#include <string_view>

namespace mirquet::cli {

// Writes the bytes to standard output. False, after saying why on standard error, when they did
// not all arrive.
bool WriteOutput(std::string_view bytes);

// Writes "mirquet-cli: " and the line, cut as a message detail is, to standard error.
void SayFault(std::string_view line);

}  // namespace mirquet::cli
