// A menu section (Directory Hotlist, Start Menu, button bar) merged as a list of items: items
// matched by their lines, their order merged, their fields merged like settings, and the
// result numbered 1, 2, 3 ... with the button count set to the number of buttons.
#pragma once

#include "merge/ini_model.h"
#include "merge/merged_result.h"

namespace mirquet {

// The body of the section in the three versions merged, after its head, written to the result;
// a conflict marks one item (both versions carrying the same item number), or an item at both
// places it was moved to. A button bar's button count is set to the number of buttons.
void MergeMenuBody(const SectionBody& base, const SectionBody& ours, const SectionBody& theirs,
                   MergedResult& result);

}  // namespace mirquet
