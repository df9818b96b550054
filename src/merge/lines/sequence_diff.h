// The difference between two sequences of line numbers (equal lines carry equal numbers), as
// the hunks that turn the first into the second. A line merge needs it for each side; it has to
// stay fast and small on files of millions of lines, so the search is Myers' O((N+M)D) one in
// linear space, with a limit on its work beyond which the rest counts as changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mirquet {

// Lines [baseBegin, baseEnd) of the first sequence are replaced by lines [sideBegin, sideEnd)
// of the second. Between two hunks the lines are equal.
struct DiffHunk {
    std::size_t baseBegin = 0;
    std::size_t baseEnd = 0;
    std::size_t sideBegin = 0;
    std::size_t sideEnd = 0;

    bool operator==(const DiffHunk&) const = default;
};

// The search gives up after about this many steps: what is left counts as one change. Far
// above what the changes of a settings file take, and a fraction of a second at most.
inline constexpr std::int64_t kDiffStepLimit = std::int64_t{1} << 26;

// The hunks in order, never two that touch. Numbers are below symbolCount. A shortest edit
// unless the step limit is reached; always a correct one.
std::vector<DiffHunk> DiffSequences(std::span<const std::uint32_t> base,
                                    std::span<const std::uint32_t> side, std::uint32_t symbolCount,
                                    std::int64_t stepLimit = kDiffStepLimit);

}  // namespace mirquet
