// Lists of keyed units (sections, settings, fields of a menu item) merged in ours' layout:
// ours' order stays, and a unit that only theirs has goes after its nearest predecessor that
// ours has (after the units ours added there, so that ours' come first), else at the end.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "merge/ini_model.h"
#include "merge/merged_result.h"

namespace mirquet {

// The keys of units or sections, in their order, where the units hold them.
using Keys = std::vector<const UnitKey*>;

// The keys of the units, in their order, viewing the units.
Keys KeysOf(const std::vector<Unit>& units);

// One unit of the result: its index in base, ours and theirs, where it is there.
struct Slot {
    std::optional<std::size_t> base;
    std::optional<std::size_t> ours;
    std::optional<std::size_t> theirs;
};

// Calls take(slot) for each unit of the result in its order, by their keys. A unit in base alone
// is left out.
void KeyedLayout(const Keys& base, const Keys& ours, const Keys& theirs,
                 const std::function<void(const Slot&)>& take);

// Which version of a unit the merge takes, or neither when both sides changed it differently.
enum class Winner { Ours, Theirs, Neither };
Winner WinnerOf(std::span<const VersionLine> base, std::span<const VersionLine> ours,
                std::span<const VersionLine> theirs);

// The lines of one unit merged like a setting: the side that changed it wins, both changed
// alike agree, both changed differently conflict. A missing version is given as no lines.
Piece MergeLinesOfUnit(std::span<const VersionLine> base, std::span<const VersionLine> ours,
                       std::span<const VersionLine> theirs);

// Calls take(slot, base, ours, theirs) with the lines of each unit of the result, in ours'
// layout; a missing version is given as no lines.
template <typename Take>
void ForEachSlot(const std::vector<Unit>& base, const std::vector<Unit>& ours,
                 const std::vector<Unit>& theirs, Take take) {
    const auto linesOf = [](const std::vector<Unit>& units, std::optional<std::size_t> i) {
        return i ? units[*i].lines : std::span<const VersionLine>();
    };
    KeyedLayout(KeysOf(base), KeysOf(ours), KeysOf(theirs), [&](const Slot& slot) {
        take(slot, linesOf(base, slot.base), linesOf(ours, slot.ours),
             linesOf(theirs, slot.theirs));
    });
}

// The units merged like settings, in ours' layout, written to the result. A unit removed on one
// side and changed on the other conflicts with nothing.
void MergeUnits(const std::vector<Unit>& base, const std::vector<Unit>& ours,
                const std::vector<Unit>& theirs, MergedResult& result);

// The units merged like settings, or nothing when one of them conflicts.
std::optional<std::vector<Unit>> MergeUnitsCleanly(const std::vector<Unit>& base,
                                                   const std::vector<Unit>& ours,
                                                   const std::vector<Unit>& theirs);

}  // namespace mirquet
