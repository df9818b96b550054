// What every command of mirquet-cli writes through: its result to standard output, its faults
// to standard error, each line of them no longer than a message detail, with the program's name
// in front; and what it says when memory runs out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mirquet {
class FileSystem;
struct ErrorReport;
}  // namespace mirquet

namespace mirquet::cli {

struct Invocation;

// Writes the bytes to standard output. False, after showing the fault as every fault is shown
// (the system's words as its reason), when they did not all arrive.
bool WriteOutput(std::string_view bytes);

// The bytes of the file at the path, or nothing after showing, under the title, the message and
// the reason: the file cannot be read, or it is over the size limit, which no command reads whole.
std::optional<std::string> ReadWhole(const FileSystem& disk, const std::string& path,
                                     const std::string& title, const std::string& message);

// Puts the bytes in place of the file, durably and at once, as every output is written. False
// after saying why, as the desktop says it of a conversion's output, under the title.
bool ReplaceFile(FileSystem& disk, const std::string& path, std::string_view bytes,
                 const std::string& title);

// Shows the report of a fault as the desktop shows it, on standard error under its title.
void ShowFault(const ErrorReport& report);

// Writes "mirquet-cli: " and the line, cut as a message detail is, to standard error.
void SayFault(std::string_view line);

// Says that memory ran out while the command held its inputs, naming the largest of them with
// its size in MiB, rounded up: "not enough memory to hold FILE (N MiB)". Returns the exit
// status, 1.
int NotEnoughMemory(const Invocation& invocation);

}  // namespace mirquet::cli
