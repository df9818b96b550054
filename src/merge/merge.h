// Three versions of one settings file merged by their meaning: sections by name, settings by
// key, menu items by their content, so that concurrent edits of two copies come together
// without the conflicts that renumbered menu keys give a line-by-line merge.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "merge/merge_options.h"

namespace mirquet {

// Why the files were merged line by line: the version that cannot be merged by its meaning
// (0 base, 1 ours, 2 theirs) and what it is or holds, as "holds no section header".
struct LineMergeCause {
    std::size_t version = 0;
    std::string why;
};

struct MergeResult {
    std::string bytes;                        // the merged file, in its file form
    bool conflicted = false;                  // the result holds conflict markers
    std::vector<std::string> notes;           // what the user should know, one sentence each
    std::optional<LineMergeCause> byLines{};  // set when merged line by line
};

// Merges the changes from base to ours and from base to theirs, all three given as the files'
// bytes. A file that cannot be merged by meaning is merged line by line.
MergeResult MergeFiles(std::string_view base, std::string_view ours, std::string_view theirs,
                       const MergeOptions& options);

// The whole of ours in conflict with nothing, in its own form: what stands in ours' place when
// the other versions cannot be read, so that an unmerged file never passes for a merged one.
MergeResult MarkedUnmerged(std::string_view ours, const MergeOptions& options);

}  // namespace mirquet
