// The text that a version-control diff filter shows for a settings file: the file formatted for
// comparison, as UTF-8 text without a byte order mark and with LF line ends, so that two
// versions of it line up in any diff and no line shows a stray CR; a file that cannot be
// formatted shows as it is, so that one odd file never breaks a diff, and a file too large to
// read never holds one up. The diff runs for every file and every version, so a refusal is
// said in one line, not in a message box's many.
#pragma once

#include <optional>
#include <string>

#include "commands/session.h"

namespace mirquet {

struct DiffText {
    std::optional<std::string> text;  // nothing when the file cannot be read
    std::string note;                 // one line on what was not formatted, or empty
};

// The file at the path formatted for comparison, with no question asked by this procedure
// (the user interface answers any), with LF line ends; a UTF-16 result as UTF-8, a UTF-8 result
// without its byte order mark, 8-bit text as it is. When the format stops, the file's own text
// decoded the same way, and a note "PATH: shown unformatted: MESSAGE, line N" (without the line
// when the report names none); a file with a merge's conflict markers shows as it is without a
// note, as the diff shows the conflict itself. A file over the size limit is one line that says
// so. A file that cannot be read has no text, and its report goes to the user interface whole.
DiffText TextForDiff(Session& session, const std::string& path);

}  // namespace mirquet
