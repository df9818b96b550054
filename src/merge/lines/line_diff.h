// The difference between two texts line by line, as the stretches of bytes that change: what a
// three-way line merge takes from each side. A line ends after LF; a last line without one
// differs from the same text with it, as in git.
#pragma once

#include <string_view>
#include <vector>

#include "merge/lines/sequence_diff.h"

namespace mirquet {

// Lines compared one by one at most, beyond the lines both texts share at their start and end;
// the lines take a few dozen bytes each while they are compared. Texts that differ in more
// lines differ as one change.
inline constexpr std::size_t kComparedLineLimit = std::size_t{8} << 20;

// The hunks that turn base into side, in bytes: base[baseBegin, baseEnd) is replaced by
// side[sideBegin, sideEnd); each bound is the start of a line or the end of its text.
std::vector<DiffHunk> DiffLines(std::string_view base, std::string_view side,
                                std::size_t lineLimit = kComparedLineLimit);

}  // namespace mirquet
