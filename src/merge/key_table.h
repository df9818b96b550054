// A table from keys to values for the merge's lookups by key: open addressing in one block, so
// that the thousands of keys of a long section cost no allocation each. The keys are views of
// strings that outlive the table.
#pragma once

#include <bit>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace mirquet {

template <typename Value>
class KeyTable {
  public:
    explicit KeyTable(std::size_t expected) : slots_(std::bit_ceil(2 * expected + 2)) {}

    // The value of the key, set to made first when the key is new.
    Value& at(std::string_view key, const Value& made) {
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
    const Value* find(std::string_view key) const {
        const Slot& slot = slots_[indexOf(key)];
        return slot.used ? &slot.value : nullptr;
    }

  private:
    struct Slot {
        std::string_view key;
        Value value{};
        bool used = false;
    };

    // The slot that holds the key, or the free slot where it goes.
    std::size_t indexOf(std::string_view key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = std::hash<std::string_view>{}(key)&mask;
        while (slots_[i].used && slots_[i].key != key) {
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
