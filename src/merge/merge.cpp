#include "merge/merge.h"

#include "merge/line_merge.h"

namespace mirquet {

// Placeholder until the merge by meaning lands.
MergeResult MergeFiles(std::string_view base, std::string_view ours, std::string_view theirs,
                       const MergeOptions& options) {
    auto lines = MergeLines(base, ours, theirs, options.markerSize);
    return {std::move(lines.bytes), lines.conflicted, {}};
}

}  // namespace mirquet
