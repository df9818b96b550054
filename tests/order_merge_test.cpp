// The merged order of a menu's items: each side's inserts, deletes and moves kept, inserts
// going with the item before them, the same addition on both sides once.
#include "merge/order_merge.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace mirquet {
namespace {

using Mark = PlacedItem::Mark;
using Indexes = std::vector<std::optional<std::size_t>>;

SideOrder Side(Indexes baseOf, std::size_t baseCount) {
    return {std::move(baseOf), std::vector<bool>(baseCount, false),
            std::vector<bool>(baseCount, false)};
}

SameAdditions NoneAlike(std::size_t theirsCount) {
    return {Indexes(theirsCount), std::vector<bool>(theirsCount, false)};
}

// The merged order as each item's index in ours, or theirs' index plus 100 for theirs alone.
std::vector<std::size_t> Shown(const std::vector<PlacedItem>& order) {
    std::vector<std::size_t> shown;
    for (const PlacedItem& item : order) {
        shown.push_back(item.ours ? *item.ours : 100 + *item.theirs);
    }
    return shown;
}

}  // namespace

TEST(OrderMerge, OursInsertGoesWithTheItemBeforeItWhenTheirsMovesThatItem) {
    // Base A B C; ours A B N C (N after B); theirs B moved to the end: A C B.
    const SideOrder ours = Side({0, 1, std::nullopt, 2}, 3);
    const SideOrder theirs = Side({0, 2, 1}, 3);
    EXPECT_EQ(Shown(MergeOrder(3, ours, theirs, NoneAlike(3))),
              (std::vector<std::size_t>{0, 3, 1, 2}));  // A C B N
}

TEST(OrderMerge, TheirsInsertGoesAfterItsPredecessorWhereverOursPutIt) {
    // Base A B C; ours moved A to the end: B C A; theirs inserted N after A: A N B C.
    const SideOrder ours = Side({1, 2, 0}, 3);
    const SideOrder theirs = Side({0, std::nullopt, 1, 2}, 3);
    EXPECT_EQ(Shown(MergeOrder(3, ours, theirs, NoneAlike(4))),
              (std::vector<std::size_t>{0, 1, 2, 101}));  // B C A N
}

TEST(OrderMerge, TheSameAdditionOnBothSidesStandsOnceAtOursPlace) {
    // Base A B; ours N A B; theirs A B N, N the same lines.
    const SideOrder ours = Side({std::nullopt, 0, 1}, 2);
    const SideOrder theirs = Side({0, 1, std::nullopt}, 2);
    const SameAdditions same{{std::nullopt, std::nullopt, 0}, {false, false, false}};
    const auto order = MergeOrder(2, ours, theirs, same);
    EXPECT_EQ(Shown(order), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(order[0].theirs, 2U);
    EXPECT_EQ(order[0].mark, Mark::None);
}

TEST(OrderMerge, TheSameAdditionAtPlacesThatContradictIsMarkedAtBoth) {
    const SideOrder ours = Side({std::nullopt, 0, 1}, 2);
    const SideOrder theirs = Side({0, 1, std::nullopt}, 2);
    const SameAdditions same{{std::nullopt, std::nullopt, 0}, {false, false, true}};
    const auto order = MergeOrder(2, ours, theirs, same);
    ASSERT_EQ(order.size(), 4U);
    EXPECT_EQ(order[0].mark, Mark::OursPlace);
    EXPECT_EQ(order[3].mark, Mark::TheirsPlace);
}

TEST(OrderMerge, AnItemKnownByItsPlaceAloneThatTheOtherSideMovedIsMarkedAtBothPlaces) {
    // Base A B C D; ours replaced B's every line (known by its place); theirs moved B to the end.
    SideOrder ours = Side({0, 1, 2, 3}, 4);
    ours.changed[1] = true;
    ours.byPlace[1] = true;
    const SideOrder theirs = Side({0, 2, 3, 1}, 4);
    const auto order = MergeOrder(4, ours, theirs, NoneAlike(4));
    ASSERT_EQ(order.size(), 5U);
    EXPECT_EQ(order[1].mark, Mark::OursPlace);
    EXPECT_EQ(order[4].mark, Mark::TheirsPlace);
}

}  // namespace mirquet
