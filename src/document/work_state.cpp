#include "document/work_state.h"

#include <algorithm>

namespace mirquet {
namespace {

template <typename Action>
void ForEachWorkArray(WorkState& state, Action action) {
    action(state.Lines);
    action(state.SectionName);
    action(state.SectionHeader);
    action(state.SectionStart);
    action(state.SectionKind);
    action(state.Scratch);
    action(state.ItemKey);
    action(state.ItemNumber);
    action(state.SortKey);
    action(state.EntryLine);
    action(state.EntryStart);
    action(state.Order);
}

}  // namespace

std::string_view TextArena::store(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.size() > size_ - used_) {
        size_ = std::max(kBlockSize, text.size());
        blocks_.push_back(std::make_unique<char[]>(size_));
        used_ = 0;
    }
    char* copy = blocks_.back().get() + used_;
    std::memcpy(copy, text.data(), text.size());
    used_ += text.size();
    return {copy, text.size()};
}

void TextArena::clear() {
    blocks_.clear();
    used_ = size_ = 0;
}

void RecreateWorkArrays(WorkState& state) {
    state.LineTexts.clear();
    // Room for the largest store up front, so that growing never moves the entries.
    ForEachWorkArray(state, [](auto& array) {
        array.clear();
        array.reserve(kMaxLines + kCapacityStep);
    });
    GrowWorkArrays(state, kInitialCapacity);
}

void GrowWorkArrays(WorkState& state, int32_t capacity) {
    state.Capacity = capacity;
    ForEachWorkArray(state, [capacity](auto& array) { array.resize(capacity); });
}

}  // namespace mirquet
