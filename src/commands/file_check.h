// The check that stands between a command and each of its files: an existing file must look
// like one of the file manager's INI files (at most 64 MiB, a line end within its first 2000
// characters, a [CONFIGURATION] or [BUTTONBAR] header within its first 20000 lines, no line over
// 2000 characters up to it, no conflict marker of a merge anywhere), and the user is asked
// before one without the header is read or overwritten. Then the file is opened under its
// number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commands/session.h"
#include "platform/text/file_forms.h"

namespace mirquet {

// What the command does with a file: reads it, or writes it.
enum class FileKind { Input, Output };

// Checks the file at the path and opens it under the number, for reading as an input and for
// writing as an output. Afterwards ErrorFlag is 0 and the file is open, or 1 after a reported
// fault or a No to the question.
void OpenFileCheckValid(Session& session, int fileNumber, const std::string& path, FileKind kind);

}  // namespace mirquet
