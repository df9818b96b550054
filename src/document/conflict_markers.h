// The conflict markers that git writes into a file it could not merge, and that the merge writes
// itself: one definition for the merge, which writes them, and the file check, which refuses a
// file that still holds them.
#pragma once

#include <string_view>

namespace mirquet {

// Characters of each marker at git's default size: "<<<<<<<", "=======", ">>>>>>>".
inline constexpr int kConflictMarkerLength = 7;

// True for a line that a merge wrote around a conflict: kConflictMarkerLength or more "<", "="
// or ">" (one of them, repeated), then a space or the line's end. An LF that stays inside a line
// of a CR LF file also starts a line here, as a merge of such a file may end its markers with LF
// alone.
bool IsConflictMarkerLine(std::string_view line);

}  // namespace mirquet
