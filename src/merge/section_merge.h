// The three versions of a file merged section by section, in ours' layout: sections matched by
// name and occurrence, plain sections setting by setting, menu sections item by item, and the
// volatile sections never in conflict.
#pragma once

#include "merge/ini_model.h"
#include "merge/merge_options.h"
#include "merge/merged_result.h"

namespace mirquet {

MergedResult MergeModels(IniModel base, IniModel ours, IniModel theirs,
                         const MergeOptions& options);

}  // namespace mirquet
