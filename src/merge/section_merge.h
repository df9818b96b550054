// The three versions of a file merged section by section, in ours' layout: sections matched by
// name and occurrence, plain sections setting by setting, menu sections item by item, and the
// volatile sections never in conflict.
#pragma once

#include "merge/ini_model.h"
#include "merge/merge.h"

namespace mirquet {

struct MergedLines {
    Lines lines;
    bool conflicted = false;
};

MergedLines MergeModels(const IniModel& base, const IniModel& ours, const IniModel& theirs,
                        const MergeOptions& options);

}  // namespace mirquet
