// The key by which the merge matches sections, settings, fields of menu items and the lines of
// menus that belong to no item: a name, alike in any letter case, and the name's occurrence
// among the units before it, so that repeated names are told apart. The name is a view into the
// line that holds it; its hash is made once, as keys are looked up many times.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "document/text.h"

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

// The eight bytes of the word with a to z changed to A to Z: the bytes below 0x80 that reach
// "a" but not past "z" lose their case bit, in every byte at once.
inline std::uint64_t UpperCaseBytes(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    const std::uint64_t low = word & (0x7F * kOnes);
    const std::uint64_t fromA = low + (0x80 - 'a') * kOnes;
    const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * kOnes;
    const std::uint64_t letters = fromA & ~pastZ & ~word & (0x80 * kOnes);
    return word ^ (letters >> 2);
}

struct UnitKey {
    std::string_view name;
    std::uint64_t nameHash = 0;  // alike for names alike
    std::size_t occurrence = 1;

    // The key of the first unit with the name. Its hash mixes the name's bytes eight at a time,
    // a to z upper-cased, and its length.
    static UnitKey Of(std::string_view name) {
        std::uint64_t hash = name.size();
        for (std::string_view rest = name; !rest.empty();) {
            std::uint64_t word = 0;
            const std::size_t taken = std::min(rest.size(), sizeof word);
            std::memcpy(&word, rest.data(), taken);
            hash = std::rotl((hash ^ UpperCaseBytes(word)) * 0x9E3779B97F4A7C15ULL, 29);
            rest.remove_prefix(taken);
        }
        return {name, hash, 1};
    }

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

}  // namespace mirquet
