// The order of a menu's items merged so that each side's inserts, deletes and moves are all
// kept. The result starts as ours' order; theirs' inserts and moves go after the item that
// precedes them in theirs, wherever ours put it (after ours' inserts and moves there, so that
// ours' come first), and ours' inserts travel with the item before them when theirs moves it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace mirquet {

// What one side did with the base items: for each of its items the base item it continues (or
// nothing for an added one), and for each base item whether the side changed its content and
// whether its item there is known by its place alone; and for each of its items whether it opens
// or ends a submenu (empty for a menu without submenus).
enum class SubmenuBound : unsigned char { None, Opens, Ends };
struct SideOrder {
    std::vector<std::optional<std::size_t>> baseOf;
    std::vector<bool> changed;
    std::vector<bool> byPlace;
    std::vector<SubmenuBound> bounds = {};
};

// Theirs' additions that ours added too (the same lines): for each of theirs' items, ours' item
// that is the same addition, and whether the two stand at places that contradict each other.
struct SameAdditions {
    std::vector<std::optional<std::size_t>> inOurs;
    std::vector<bool> elsewhere;
};

// One item of the merged order.
struct PlacedItem {
    enum class Mark {
        None,
        DeletedByTheirs,  // ours changed or moved it: ours' version against nothing
        DeletedByOurs,    // theirs changed or moved it: nothing against theirs' version
        OursPlace,        // put at places that contradict: the item where ours put it
        TheirsPlace,      // and where theirs put it
    };
    std::optional<std::size_t> base;
    std::optional<std::size_t> ours;    // index of the item in ours
    std::optional<std::size_t> theirs;  // index of the item in theirs
    Mark mark = Mark::None;
};

// The merged order. An item that one side moved goes with the additions that the other side put
// right after it; an item added by both sides stands once, at ours' place.
std::vector<PlacedItem> MergeOrder(std::size_t baseCount, const SideOrder& ours,
                                   const SideOrder& theirs, const SameAdditions& same);

// For each base item, whether the side moved it: the base items the side keeps outside the
// longest run that stays in base order.
std::vector<bool> MovedItems(std::size_t baseCount,
                             const std::vector<std::optional<std::size_t>>& baseOf);

}  // namespace mirquet
