// The conflict markers that git writes into a file it could not merge, and that the merge writes
// itself: one definition for the merge, which writes them, the file check, which refuses a file
// that still holds them, and the text for a diff, which shows such a file as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/file_forms.h"

namespace mirquet {

// Characters of each marker at git's default size: "<<<<<<<", "=======", ">>>>>>>".
inline constexpr int kConflictMarkerLength = 7;

// True for a line that a merge wrote around a conflict: kConflictMarkerLength or more "<", "="
// or ">" (one of them, repeated), then a space or the line's end. An LF that stays inside a line
// of a CR LF file also starts a line here, as a merge of such a file may end its markers with LF
// alone.
bool IsConflictMarkerLine(std::string_view line);

// The number of the first line of the text (counted from 1) that holds a conflict marker, or
// nothing. A text without a marker's length of equal marker characters in a row holds none, which
// one search finds out without splitting it into lines.
std::optional<int32_t> ConflictMarkerLine(std::string_view text, LineEnd lineEnd);

}  // namespace mirquet
