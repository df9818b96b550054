#include "merge/keyed_merge.h"

#include <algorithm>
#include <cstdint>

#include "merge/key_table.h"

namespace mirquet {
namespace {

constexpr std::uint32_t kAbsent = UINT32_MAX;

// How far ahead the walk side by side looks for the key it expected, past inserts and removes.
constexpr std::size_t kLookAhead = 8;

// A key looked up where its unit holds it.
struct KeyAtHash {
    std::size_t operator()(const UnitKey* key) const { return UnitKeyHash{}(*key); }
};
struct SameKeyAt {
    bool operator()(const UnitKey* a, const UnitKey* b) const { return *a == *b; }
};

// For each key of from, its place in to, or kAbsent. A key stands once in a list (its
// occurrence tells repeated names apart), so a key found where it was expected is the one: the
// two lists are walked side by side, past the few keys that one of them inserted or removed, and
// only the keys left over are looked up, among the keys of to left over, which are the only
// ones they can be. The lists hold at most a file's lines, far fewer than 2^32.
std::vector<std::uint32_t> PlacesIn(const Keys& from, const Keys& to) {
    std::vector<std::uint32_t> at(from.size(), kAbsent);
    std::vector<bool> found(to.size(), false);
    const auto same = [&](std::size_t f, std::size_t t) { return *from[f] == *to[t]; };
    std::size_t f = 0;
    std::size_t t = 0;
    while (f < from.size() && t < to.size()) {
        if (same(f, t)) {
            at[f] = static_cast<std::uint32_t>(t);
            found[t] = true;
            ++f;
            ++t;
            continue;
        }
        std::size_t skip = 1;
        while (skip <= kLookAhead && !(f + skip < from.size() && same(f + skip, t)) &&
               !(t + skip < to.size() && same(f, t + skip))) {
            ++skip;
        }
        if (skip > kLookAhead) {
            ++f;
            ++t;
        } else if (f + skip < from.size() && same(f + skip, t)) {
            f += skip;
        } else {
            t += skip;
        }
    }
    std::size_t leftOver = 0;
    for (std::size_t k = 0; k < to.size(); ++k) {
        leftOver += found[k] ? 0U : 1U;
    }
    if (leftOver == 0) {
        return at;
    }
    KeyTable<std::uint32_t, const UnitKey*, KeyAtHash, SameKeyAt> places(leftOver);
    for (std::size_t k = 0; k < to.size(); ++k) {
        if (!found[k]) {
            places.at(to[k], static_cast<std::uint32_t>(k));
        }
    }
    for (std::size_t k = 0; k < from.size(); ++k) {
        if (at[k] == kAbsent) {
            if (const std::uint32_t* place = places.find(from[k])) {
                at[k] = *place;
            }
        }
    }
    return at;
}

std::optional<std::size_t> Place(const std::vector<std::uint32_t>& places, std::size_t i) {
    return places[i] == kAbsent ? std::nullopt : std::optional<std::size_t>(places[i]);
}

}  // namespace

void KeyedLayout(const Keys& base, const Keys& ours, const Keys& theirs,
                 const std::function<void(const Slot&)>& take) {
    const std::vector<std::uint32_t> oursInBase = PlacesIn(ours, base);
    const std::vector<std::uint32_t> theirsInBase = PlacesIn(theirs, base);
    const std::vector<std::uint32_t> theirsInOurs = PlacesIn(theirs, ours);
    std::vector<std::uint32_t> oursInTheirs(ours.size(), kAbsent);
    for (std::size_t t = 0; t < theirs.size(); ++t) {
        if (theirsInOurs[t] != kAbsent) {
            oursInTheirs[theirsInOurs[t]] = static_cast<std::uint32_t>(t);
        }
    }
    // A unit that theirs adds goes after the unit before it in theirs, or after the run of units
    // that ours added right after that one; a unit that theirs adds before every unit that both
    // hold goes first, after the units that ours added at the start. Each addition is given its
    // place in ours' layout: the index of ours' unit that it goes before (ours.size(): the end).
    // The order of repeated names stays theirs': the file manager reads the first.
    const auto addedByOurs = [&](std::size_t o) { return oursInBase[o] == kAbsent; };
    std::vector<std::size_t> placeAfter(ours.size());
    for (std::size_t i = ours.size(); i-- > 0;) {
        const bool nextAddedByOurs = i + 1 < ours.size() && addedByOurs(i + 1);
        placeAfter[i] = nextAddedByOurs ? placeAfter[i + 1] : i + 1;
    }
    std::size_t place = 0;  // before the first unit both hold: after ours' first additions
    while (place < ours.size() && addedByOurs(place)) {
        ++place;
    }
    struct Added {
        std::size_t before;
        std::size_t theirs;
    };
    std::vector<Added> added;
    for (std::size_t t = 0; t < theirs.size(); ++t) {
        if (theirsInOurs[t] != kAbsent) {
            place = placeAfter[theirsInOurs[t]];
        } else {
            added.push_back({place, t});
        }
    }
    std::stable_sort(added.begin(), added.end(),
                     [](const Added& a, const Added& b) { return a.before < b.before; });
    auto next = added.begin();
    for (std::size_t o = 0; o <= ours.size(); ++o) {
        for (; next != added.end() && next->before == o; ++next) {
            take({Place(theirsInBase, next->theirs), std::nullopt, next->theirs});
        }
        if (o < ours.size()) {
            take({Place(oursInBase, o), o, Place(oursInTheirs, o)});
        }
    }
}

Winner WinnerOf(std::span<const VersionLine> base, std::span<const VersionLine> ours,
                std::span<const VersionLine> theirs) {
    if (std::ranges::equal(ours, base)) {
        return Winner::Theirs;
    }
    if (std::ranges::equal(theirs, base) || std::ranges::equal(theirs, ours)) {
        return Winner::Ours;
    }
    return Winner::Neither;
}

Piece MergeLinesOfUnit(std::span<const VersionLine> base, std::span<const VersionLine> ours,
                       std::span<const VersionLine> theirs) {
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
    ForEachSlot(
        base, ours, theirs,
        [&result](const Slot&, std::span<const VersionLine> b, std::span<const VersionLine> o,
                  std::span<const VersionLine> t) { result.add(MergeLinesOfUnit(b, o, t)); });
}

std::optional<std::vector<Unit>> MergeUnitsCleanly(const std::vector<Unit>& base,
                                                   const std::vector<Unit>& ours,
                                                   const std::vector<Unit>& theirs) {
    std::vector<Unit> merged;
    bool conflict = false;
    ForEachSlot(base, ours, theirs,
                [&](const Slot& slot, std::span<const VersionLine> b,
                    std::span<const VersionLine> o, std::span<const VersionLine> t) {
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

Keys KeysOf(const std::vector<Unit>& units) {
    Keys keys;
    keys.reserve(units.size());
    for (const Unit& unit : units) {
        keys.push_back(&unit.key);
    }
    return keys;
}

}  // namespace mirquet
