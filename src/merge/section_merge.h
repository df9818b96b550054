// The three versions of a file merged section by section, in ours' layout: sections matched by
// name and occurrence, plain sections setting by setting, menu sections item by item, and the
// volatile sections never in conflict.
#pragma once

#include <functional>
#include <string_view>

#include "merge/ini_model.h"
#include "merge/merge_options.h"
#include "merge/merged_result.h"

namespace mirquet {

// True for a line of the versions that the result cannot hold.
using LineTest = std::function<bool(std::string_view)>;

// The models merged. A section whose merge would hold a line the result cannot hold keeps ours'
// lines between conflict markers instead, against nothing; an empty test means that the result
// can hold every line.
MergedResult MergeModels(IniModel base, IniModel ours, IniModel theirs, const MergeOptions& options,
                         const LineTest& unwritable);

}  // namespace mirquet
