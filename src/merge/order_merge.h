// The order of a menu's items merged so that each side's inserts, deletes and moves are all
// kept. The result starts as ours' order; theirs' inserts and moves go after the item that
// precedes them in theirs (after ours' inserts and moves there, so that ours' come first).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace mirquet {

// What one side did with the base items: for each of its items the base item it continues (or
// nothing for an added one), and for each base item whether the side changed its content.
struct SideOrder {
    std::vector<std::optional<std::size_t>> baseOf;
    std::vector<bool> changed;
};

// One item of the merged order.
struct PlacedItem {
    enum class Mark {
        None,
        DeletedByTheirs,  // ours changed or moved it: ours' version against nothing
        DeletedByOurs,    // theirs changed or moved it: nothing against theirs' version
        OursPlace,        // moved to different places: the item where ours put it
        TheirsPlace,      // and where theirs put it
    };
    std::optional<std::size_t> base;
    std::optional<std::size_t> ours;    // index of the item in ours
    std::optional<std::size_t> theirs;  // index of the item in theirs
    Mark mark = Mark::None;
};

std::vector<PlacedItem> MergeOrder(std::size_t baseCount, const SideOrder& ours,
                                   const SideOrder& theirs);

// For each base item, whether the side moved it: the base items the side keeps outside the
// longest run that stays in base order.
std::vector<bool> MovedItems(std::size_t baseCount,
                             const std::vector<std::optional<std::size_t>>& baseOf);

}  // namespace mirquet
