// The three-way merge of plain lines, for files that cannot be merged by their meaning: the
// changes of both sides are taken where they do not touch, and marked the way git marks them
// where they do.
#pragma once

#include <string>
#include <string_view>

namespace mirquet {

struct LineMergeResult {
    std::string bytes;
    bool conflicted = false;
};

// Merges the texts line by line; a line ends after LF (a CR before it stays in the line).
// Conflicts are marked with markerSize characters: "<<<<<<< ours", "=======", ">>>>>>> theirs".
LineMergeResult MergeLines(std::string_view base, std::string_view ours, std::string_view theirs,
                           int markerSize);

}  // namespace mirquet
