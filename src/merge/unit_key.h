// The key by which the merge matches sections, settings, fields of menu items and the lines of
// menus that belong to no item: a name, alike in any letter case, and the name's occurrence
// among the units before it, so that repeated names are told apart. The name is a view into the
// line that holds it; its hash is made once, as keys are looked up many times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/text.h"
#include "merge/key_table.h"
#include "merge/text_hash.h"

namespace mirquet {

// True when the names are alike but for the letter case of a to z.
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperCaseLetter(a[i]) != UpperCaseLetter(b[i])) {
            return false;
        }
    }
    return true;
}

struct UnitKey {
    std::string_view name;
    std::uint64_t nameHash = 0;  // alike for names alike
    std::size_t occurrence = 1;

    // The key of the first unit with the name.
    static UnitKey Of(std::string_view name) { return {name, HashOfName(name), 1}; }

    bool sameName(const UnitKey& other) const {
        return nameHash == other.nameHash && (name == other.name || SameName(name, other.name));
    }
    bool operator==(const UnitKey& other) const {
        return occurrence == other.occurrence && sameName(other);
    }
};

// The hash of a key for a table: its name's hash and its occurrence, mixed as MurmurHash3
// finishes, so that the low bits differ.
struct UnitKeyHash {
    std::size_t operator()(const UnitKey& key) const {
        std::uint64_t bits = key.nameHash + key.occurrence;
        bits ^= bits >> 33U;
        bits *= 0xFF51AFD7ED558CCDULL;
        bits ^= bits >> 33U;
        bits *= 0xC4CEB9FE1A85EC53ULL;
        bits ^= bits >> 33U;
        return static_cast<std::size_t>(bits);
    }
};

// Gives each unit's key its occurrence number among the units before it with the same name.
// The few fields of a menu item are counted by looking back; longer lists by a table.
template <typename Units, typename KeyOf>
void NumberOccurrences(Units& units, KeyOf keyOf) {
    constexpr std::size_t kFew = 16;
    if (units.size() <= kFew) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (keyOf(units[j]).sameName(keyOf(units[i]))) {
                    ++keyOf(units[i]).occurrence;
                }
            }
        }
        return;
    }
    // Counted by the keys as they are made, each the first occurrence of its name.
    KeyTable<std::size_t, UnitKey, UnitKeyHash> seen(units.size());
    for (auto& unit : units) {
        UnitKey& key = keyOf(unit);
        key.occurrence = ++seen.at(key, 0);
    }
}

}  // namespace mirquet
