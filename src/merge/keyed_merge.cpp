/*
 * Lays the keyed units of base, ours and theirs out as one list and picks a version of each.
 * KeyedLayout looks keys up in a table of their places and returns slots of indexes; ForEachSlot
 * turns these into lines, and WinnerOf compares the lines. MergeUnits writes each unit on its own,
 * so a conflict stays with its unit, while MergeUnitsCleanly gives up the whole list for one
 * conflict.
 */
#include "merge/keyed_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "merge/key_table.h"

namespace mirquet {
namespace {

constexpr std::size_t kAbsent = SIZE_MAX;

// Where each key stands in base, ours and theirs: one table for the three lists.
class Places {
  public:
    // Sized for sides that mostly repeat base's keys, with room for an eighth of each side's count
    // as new ones; the table grows when more come.
    Places(const Keys& base, const Keys& ours, const Keys& theirs)
        : places_(base.size() + ours.size() / 8 + theirs.size() / 8) {
        add(base, 0);
        add(ours, 1);
        add(theirs, 2);
    }

    std::optional<std::size_t> in(std::size_t list, const UnitKey& key) const {
        const auto* found = places_.find(key);
        if (found == nullptr || (*found)[list] == kAbsent) {
            return std::nullopt;
        }
        return (*found)[list];
    }

  private:
    void add(const Keys& keys, std::size_t list) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // When a list repeats a key, its first place stays. The reference is used up before
            // the next key is added, which may move the values.
            auto& at = places_.at(keys[i], {kAbsent, kAbsent, kAbsent});
            if (at[list] == kAbsent) {
                at[list] = i;
            }
        }
    }

    KeyTable<std::array<std::size_t, 3>, UnitKey, UnitKeyHash> places_;
};

}  // namespace

std::vector<Slot> KeyedLayout(const Keys& base, const Keys& ours, const Keys& theirs) {
    const Places places(base, ours, theirs);
    const auto inBase = [&](const UnitKey& key) { return places.in(0, key); };
    // The units that theirs adds after ours' unit i go after it, or after the run of units that
    // ours added right after it.
    std::vector<std::size_t> bucketAfter(ours.size());
    // Runs backwards because a unit takes over the answer of the one after it. With ours A X Y B,
    // where only X and Y are not in base, the buckets are 2 2 2 3: what theirs adds after A comes
    // after Y.
    for (std::size_t i = ours.size(); i-- > 0;) {
        const bool nextAddedByOurs = i + 1 < ours.size() && !inBase(ours[i + 1]);
        bucketAfter[i] = nextAddedByOurs ? bucketAfter[i + 1] : i;
    }
    std::vector<std::vector<Slot>> after(ours.size() + 1);
    std::size_t bucket = ours.size();  // no predecessor yet: the end
    for (std::size_t t = 0; t < theirs.size(); ++t) {
        // A unit that ours has too only moves the bucket, since the loop over ours writes it. The
        // others, new in theirs or removed by ours, gather in theirs' order.
        if (const auto o = places.in(1, theirs[t])) {
            bucket = bucketAfter[*o];
        } else {
            after[bucket].push_back({inBase(theirs[t]), std::nullopt, t});
        }
    }
    std::vector<Slot> slots;
    slots.reserve(ours.size() + theirs.size());
    // Goes one step past ours' last unit, to the bucket of units without a predecessor in ours.
    for (std::size_t o = 0; o <= ours.size(); ++o) {
        if (o < ours.size()) {
            slots.push_back({inBase(ours[o]), o, places.in(2, ours[o])});
        }
        slots.insert(slots.end(), after[o].begin(), after[o].end());
    }
    return slots;
}

// Additions and removals need no cases of their own: a unit that theirs removed and ours left
// alone goes to Theirs, whose lines are empty. A removal against a change equals neither base nor
// the other side, so it ends as Neither.
Winner WinnerOf(std::span<const Line> base, std::span<const Line> ours,
                std::span<const Line> theirs) {
    if (std::ranges::equal(ours, base)) {
        return Winner::Theirs;
    }
    if (std::ranges::equal(theirs, base) || std::ranges::equal(theirs, ours)) {
        return Winner::Ours;
    }
    return Winner::Neither;
}

Piece MergeLinesOfUnit(std::span<const Line> base, std::span<const Line> ours,
                       std::span<const Line> theirs) {
    switch (WinnerOf(base, ours, theirs)) {
        case Winner::Ours:
            return Clean(ours);
        case Winner::Theirs:
            return Clean(theirs);
        case Winner::Neither:
            break;
    }
    return Conflict(ours, theirs);
}

void MergeUnits(const std::vector<Unit>& base, const std::vector<Unit>& ours,
                const std::vector<Unit>& theirs, MergedResult& result) {
    ForEachSlot(base, ours, theirs,
                [&result](const Slot&, std::span<const Line> b, std::span<const Line> o,
                          std::span<const Line> t) { result.add(MergeLinesOfUnit(b, o, t)); });
}

std::optional<std::vector<Unit>> MergeUnitsCleanly(const std::vector<Unit>& base,
                                                   const std::vector<Unit>& ours,
                                                   const std::vector<Unit>& theirs) {
    std::vector<Unit> merged;
    bool conflict = false;
    ForEachSlot(base, ours, theirs,
                [&](const Slot& slot, std::span<const Line> b, std::span<const Line> o,
                    std::span<const Line> t) {
                    switch (WinnerOf(b, o, t)) {
                        case Winner::Ours:
                            // Ours wins without a unit of its own when it removed what theirs left
                            // alone; then nothing is added.
                            if (slot.ours) {
                                merged.push_back(ours[*slot.ours]);
                            }
                            break;
                        case Winner::Theirs:
                            if (slot.theirs) {
                                merged.push_back(theirs[*slot.theirs]);
                            }
                            break;
                        case Winner::Neither:
                            // ForEachSlot has no early end, so the walk goes on and the merged
                            // units are dropped after it.
                            conflict = true;
                            break;
                    }
                });
    if (conflict) {
        return std::nullopt;
    }
    return merged;
}

// Key i belongs to unit i, so the indexes in a Slot fit the list of units as well.
Keys KeysOf(const std::vector<Unit>& units) {
    Keys keys;
    keys.reserve(units.size());
    for (const Unit& unit : units) {
        keys.push_back(unit.key);
    }
    return keys;
}

}  // namespace mirquet
