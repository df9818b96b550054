// The text that a version-control diff filter shows for a settings file: the file formatted for
// comparison, as UTF-8 text without a byte order mark, so that two versions of it line up in
// any diff; a file that cannot be formatted shows as it is, so that one odd file never breaks
// a diff, and a file too large to read never holds one up.
#pragma once

#include <optional>
#include <string>

#include "commands/session.h"

namespace mirquet {

// The file at the path formatted for comparison, with no question asked by this procedure
// (the user interface answers any), in the file's own line ends; a UTF-16 result as UTF-8, a
// UTF-8 result without its byte order mark, 8-bit text as it is. When the format stops after
// its report, the file's own text decoded the same way, or for a file over the size limit one
// line that says so. Nothing when the file cannot be read.
std::optional<std::string> TextForDiff(Session& session, const std::string& path);

}  // namespace mirquet
