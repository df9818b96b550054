// A table from keys to values for the merge's lookups by key: the entries in one block in the
// order they came, and open addressing over small slots that hold an entry's place and part of
// its hash, so that the thousands of keys of a long section cost no allocation each and the
// slots stay few cache lines. The keys are views of strings that outlive the table, or hold
// such views. A reference to a value holds until the next key is added.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "merge/text_hash.h"

namespace mirquet {

// A text with its hash made once, for the texts that are looked up many times.
struct HashedText {
    std::string_view text;
    std::size_t hash = 0;

    HashedText() = default;  // the empty text, whose hash is 0
    explicit HashedText(std::string_view of)
        : text(of), hash(static_cast<std::size_t>(HashOfText(of))) {}
    bool operator==(const HashedText& other) const {
        return hash == other.hash && text == other.text;
    }
};

struct HashedTextHash {
    std::size_t operator()(const HashedText& text) const { return text.hash; }
};

template <typename Value, typename Key = std::string_view, typename Hash = std::hash<Key>,
          typename Equal = std::equal_to<Key>>
class KeyTable {
  public:
    explicit KeyTable(std::size_t expected) : slots_(std::bit_ceil(2 * expected + 2)) {
        entries_.reserve(expected);
    }

    // The value of the key, set to made first when the key is new.
    Value& at(const Key& key, const Value& made) {
        if (2 * (entries_.size() + 1) > slots_.size()) {
            grow();
        }
        const std::size_t hash = Hash{}(key);
        std::uint64_t& slot = slots_[indexOf(key, hash)];
        if (slot == kFree) {
            entries_.push_back({key, made, hash});
            slot = SlotOf(entries_.size() - 1, hash);
        }
        return entries_[EntryOf(slot)].value;
    }

    // The value of the key, or nothing when the table does not hold it.
    const Value* find(const Key& key) const {
        const std::uint64_t slot = slots_[indexOf(key, Hash{}(key))];
        return slot == kFree ? nullptr : &entries_[EntryOf(slot)].value;
    }

  private:
    struct Entry {
        Key key;
        Value value;
        std::size_t hash;
    };

    // A slot holds the entry's place plus one in its low half and the high half of its hash.
    static constexpr std::uint64_t kFree = 0;
    static std::uint64_t SlotOf(std::size_t entry, std::size_t hash) {
        return (static_cast<std::uint64_t>(hash) & 0xFFFFFFFF00000000ULL) | (entry + 1);
    }
    static std::size_t EntryOf(std::uint64_t slot) {
        return static_cast<std::size_t>(slot & 0xFFFFFFFFULL) - 1;
    }

    // The slot that holds the key, or the free slot where it goes.
    std::size_t indexOf(const Key& key, std::size_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        const std::uint64_t high = static_cast<std::uint64_t>(hash) & 0xFFFFFFFF00000000ULL;
        std::size_t i = hash & mask;
        while (slots_[i] != kFree && ((slots_[i] & 0xFFFFFFFF00000000ULL) != high ||
                                      !Equal{}(entries_[EntryOf(slots_[i])].key, key))) {
            i = (i + 1) & mask;
        }
        return i;
    }

    void grow() {
        slots_.assign(2 * slots_.size(), kFree);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            std::size_t i = entries_[e].hash & mask;
            while (slots_[i] != kFree) {
                i = (i + 1) & mask;
            }
            slots_[i] = SlotOf(e, entries_[e].hash);
        }
    }

    std::vector<std::uint64_t> slots_;
    std::vector<Entry> entries_;
};

}  // namespace mirquet
