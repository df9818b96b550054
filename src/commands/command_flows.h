// The two commands from the click to their end: NumToSep ("Format Wincmd.ini for comparison")
// and SepToNum ("Restore INI format"). Each settles its file names (settings file, defaults,
// file dialogs), refuses one file as both input and output, remembers the names, checks and
// opens its files, reads and scans the input, converts it, and puts the output in place only
// when the conversion ran to its end.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "commands/session.h"
#include "document/error_report.h"
#include "platform/files/file_system.h"

namespace mirquet {

enum class Command { NumToSep, SepToNum };

void NumToSep(Session& session);
void SepToNum(Session& session);

// Where a conversion's output goes: a file at a path; memory, in the input's form or as UTF-8
// text without a byte order mark in the input's line ends; or a stream, in the input's form,
// which receives the bytes in large blocks as they are written and only once the conversion can
// no longer stop. The stream's write gives false, after saying why itself, when the bytes did
// not all arrive.
struct ToMemory {
    bool asUtf8Text = false;
};
struct ToStream {
    std::function<bool(std::string_view)> write;
};
using OutputTarget = std::variant<std::string, ToMemory, ToStream>;

// Converts the file at the input path by the command, without dialogs: re-creates the work
// arrays, closes every file, takes the paths as the command's input and output names, refuses
// one file as both, checks and opens the files, reads and scans the input, converts it, and
// puts a file output in place only when the conversion ran to its end. Returns the bytes of a
// memory output, which no check stands before (empty when the command stopped). Afterwards
// ErrorFlag is 0, or 1 when the command stopped or a stream did not take its bytes.
std::string Convert(Session& session, Command command, std::string inputPath, OutputTarget output);

// A type of file that a file dialog offers: its description and its pattern.
struct FileType {
    std::string_view description;
    std::string_view pattern;
};

// The files that Format reads and the sync takes: settings files and button bars, and any other
// file that the user names.
inline constexpr FileType kSettingsFileTypes[] = {
    {"Wincmd.ini (*.ini)", "*.ini"}, {"Button bars (*.bar)", "*.bar"}, {"All files", "*.*"}};

// The dialog offers the types, in their order.
void SetFileTypes(CommonDialog& dialog, std::span<const FileType> types);

// The report, under the title, of an output at the path that did not end in place and synced:
// what every command that writes a file tells its user then, with the reason as its last detail.
ErrorReport CommitFailureReport(std::string title, std::string outputName,
                                const CommitResult& committed);

}  // namespace mirquet
