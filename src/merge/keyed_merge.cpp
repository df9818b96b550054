#include "merge/keyed_merge.h"

#include <unordered_map>

namespace mirquet {
namespace {

using Index = std::unordered_map<std::string, std::size_t>;

Index IndexOf(const std::vector<std::string>& keys) {
    Index index;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        index.emplace(keys[i], i);
    }
    return index;
}

std::optional<std::size_t> Find(const Index& index, const std::string& key) {
    const auto found = index.find(key);
    return found == index.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

std::vector<Slot> KeyedLayout(const std::vector<std::string>& base,
                              const std::vector<std::string>& ours,
                              const std::vector<std::string>& theirs) {
    const Index inBase = IndexOf(base);
    const Index inOurs = IndexOf(ours);
    const Index inTheirs = IndexOf(theirs);
    // The units that theirs adds after ours' unit i go after it, or after the run of units that
    // ours added right after it.
    std::vector<std::size_t> bucketAfter(ours.size());
    for (std::size_t i = ours.size(); i-- > 0;) {
        const bool nextAddedByOurs = i + 1 < ours.size() && !inBase.contains(ours[i + 1]);
        bucketAfter[i] = nextAddedByOurs ? bucketAfter[i + 1] : i;
    }
    std::vector<std::vector<Slot>> after(ours.size() + 1);
    std::size_t bucket = ours.size();  // no predecessor yet: the end
    for (std::size_t t = 0; t < theirs.size(); ++t) {
        if (const auto o = Find(inOurs, theirs[t])) {
            bucket = bucketAfter[*o];
        } else {
            after[bucket].push_back({Find(inBase, theirs[t]), std::nullopt, t});
        }
    }
    std::vector<Slot> slots;
    for (std::size_t o = 0; o <= ours.size(); ++o) {
        if (o < ours.size()) {
            slots.push_back({Find(inBase, ours[o]), o, Find(inTheirs, ours[o])});
        }
        slots.insert(slots.end(), after[o].begin(), after[o].end());
    }
    return slots;
}

Winner WinnerOf(const Lines& base, const Lines& ours, const Lines& theirs) {
    if (ours == base) {
        return Winner::Theirs;
    }
    if (theirs == base || theirs == ours) {
        return Winner::Ours;
    }
    return Winner::Neither;
}

Piece MergeLinesOfUnit(const Lines& base, const Lines& ours, const Lines& theirs) {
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

std::vector<Piece> MergeUnits(const std::vector<Unit>& base, const std::vector<Unit>& ours,
                              const std::vector<Unit>& theirs) {
    std::vector<Piece> pieces;
    ForEachSlot(base, ours, theirs,
                [&pieces](const Slot&, const Lines& b, const Lines& o, const Lines& t) {
                    Piece piece = MergeLinesOfUnit(b, o, t);
                    if (piece.conflict || !piece.ours.empty()) {
                        pieces.push_back(std::move(piece));
                    }
                });
    return pieces;
}

std::optional<std::vector<Unit>> MergeUnitsCleanly(const std::vector<Unit>& base,
                                                   const std::vector<Unit>& ours,
                                                   const std::vector<Unit>& theirs) {
    std::vector<Unit> merged;
    bool conflict = false;
    ForEachSlot(base, ours, theirs,
                [&](const Slot& slot, const Lines& b, const Lines& o, const Lines& t) {
                    switch (WinnerOf(b, o, t)) {
                        case Winner::Ours:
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
                            conflict = true;
                            break;
                    }
                });
    if (conflict) {
        return std::nullopt;
    }
    return merged;
}

std::vector<std::string> KeysOf(const std::vector<Unit>& units) {
    std::vector<std::string> keys;
    keys.reserve(units.size());
    for (const Unit& unit : units) {
        keys.push_back(unit.key);
    }
    return keys;
}

}  // namespace mirquet
