// A table from keys to values for the merge's lookups by key: open addressing in one block, so
// that the thousands of keys of a long section cost no allocation each. The keys are views of
// strings that outlive the table, or hold such views.
#pragma once

#include <bit>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace mirquet {

template <typename Value, typename Key = std::string_view, typename Hash = std::hash<Key>,
          typename Equal = std::equal_to<Key>>
class KeyTable {
  public:
    explicit KeyTable(std::size_t expected) : slots_(std::bit_ceil(2 * expected + 2)) {}

    // The value of the key, set to made first when the key is new.
    Value& at(const Key& key, const Value& made) {
        if (2 * (count_ + 1) > slots_.size()) {
            grow();
        }
        Slot& slot = slots_[indexOf(key)];
        if (!slot.used) {
            slot = {key, made, true};
            ++count_;
        }
        return slot.value;
    }

    // The value of the key, or nothing when the table does not hold it.
    const Value* find(const Key& key) const {
        const Slot& slot = slots_[indexOf(key)];
        return slot.used ? &slot.value : nullptr;
    }

  private:
    struct Slot {
        Key key{};
        Value value{};
        bool used = false;
    };

    // The slot that holds the key, or the free slot where it goes.
    std::size_t indexOf(const Key& key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Hash{}(key)&mask;
        while (slots_[i].used && !Equal{}(slots_[i].key, key)) {
            i = (i + 1) & mask;
        }
        return i;
    }

    void grow() {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(2 * slots_.size()));
        for (Slot& slot : old) {
            if (slot.used) {
                slots_[indexOf(slot.key)] = std::move(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace mirquet
