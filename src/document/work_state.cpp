/*
 * Resets and grows the work arrays together through one list of them, so that they share a single
 * index range.
 */
#include "document/work_state.h"

#include <algorithm>

namespace mirquet {
namespace {

// The arrays differ in element type, so the action must be generic. An array left off this list
// would be neither cleared nor grown.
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

void ThrowIndexOutOfRange(int32_t index) {
    throw std::out_of_range("work array index " + std::to_string(index) + " is out of range");
}

void RecreateWorkArrays(WorkState& state) {
    // Views in the arrays dangle from here until the loop below clears them, so nothing may read a
    // line in between.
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
