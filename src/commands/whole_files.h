// A file read whole or put in place whole, as the commands that hold their files in memory do
// (the merge, renumber, the sync): what went wrong is a report under the command's title, with
// the file and the reason as its last details, for the desktop and the command line to show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "document/error_report.h"
#include "platform/files/file_system.h"

namespace mirquet {

// The file at the path, or the report of the message under the title: the reason is the
// system's words, "It is not an ordinary file" where it gives none, or the size limit, over
// which no command reads a file whole.
std::variant<FileContent, ErrorReport> ReadWholeFile(const FileSystem& files,
                                                     const std::string& path, std::string title,
                                                     std::string message);

// Puts the bytes in place of the file, durably and at once, as every output is written; the
// report of a failure is the one every command that writes a file gives, under the title.
std::optional<ErrorReport> ReplaceWholeFile(FileSystem& files, const std::string& path,
                                            std::string_view bytes, std::string title);

}  // namespace mirquet
