/*
 * Merges the body of one menu: its items in a merged order with new numbers, and its fixed lines
 * between them. OrderOf matches each side's items to base, MergeOrder joins both orders, and
 * Numbering walks the joined list once. The fixed lines are then merged by key and held by the
 * number of items above them, and a last walk writes both kinds, with ItemWriter choosing or
 * merging the lines of an item. All numbers must be given before the fixed lines are merged, since
 * those carry the final count.
 */
#include "merge/menu_merge.h"

#include <algorithm>
#include <map>
#include <span>

#include "merge/item_matching.h"
#include "merge/keyed_merge.h"
#include "merge/order_merge.h"

namespace mirquet {
namespace {

using Mark = PlacedItem::Mark;

// A base item that the side lacks keeps changed at false, so its deletion shows only in that no
// entry of baseOf names it.
SideOrder OrderOf(const SectionBody& base, const SectionBody& side) {
    SideOrder order{MatchItems(base.items, side.items),
                    std::vector<bool>(base.items.size(), false)};
    for (std::size_t i = 0; i < side.items.size(); ++i) {
        if (const auto b = order.baseOf[i]) {
            order.changed[*b] = side.items[i].content != base.items[*b].content;
        }
    }
    return order;
}

// An item numbered, or an item whose two versions conflict, both with the same number.
class ItemWriter {
  public:
    ItemWriter(const SectionBody& base, const SectionBody& ours, const SectionBody& theirs)
        : base_(base), ours_(ours), theirs_(theirs) {}

    void write(const PlacedItem& placed, long long number, MergedResult& result) const {
        // Called only in the branches where that side has the item, since either index may be
        // empty.
        const auto oursLines = [&] { return ours_.items[*placed.ours].lines; };
        const auto theirsLines = [&] { return theirs_.items[*placed.theirs].lines; };
        switch (placed.mark) {
            case Mark::DeletedByTheirs:
            case Mark::OursPlace:
                // Theirs is left empty because it deleted the item or has it at another place,
                // which is written as a conflict of its own.
                result.add(Conflict(oursLines(), {}, number));
                return;
            case Mark::DeletedByOurs:
            case Mark::TheirsPlace:
                result.add(Conflict({}, theirsLines(), number));
                return;
            case Mark::None:
                break;
        }
        if (!placed.ours) {
            result.add(Clean(theirsLines(), number));
        } else if (!placed.theirs || !placed.base) {
            // Also taken for an item that both sides have without a base item: there is nothing to
            // merge its fields against, so ours' lines stand for both.
            result.add(Clean(oursLines(), number));
        } else {
            mergeFields(base_.items[*placed.base], ours_.items[*placed.ours],
                        theirs_.items[*placed.theirs], number, result);
        }
    }

  private:
    // The fields of an item both sides kept, merged like settings; any conflict marks the item.
    static void mergeFields(const Item& base, const Item& ours, const Item& theirs,
                            long long number, MergedResult& result) {
        // A side equal to base gives way to the other as a whole, without a look at the fields.
        // When both equal base, theirs' lines are taken.
        if (ours.content == base.content || theirs.content == base.content) {
            result.add(Clean((ours.content == base.content ? theirs : ours).lines, number));
            return;
        }
        const auto fields = MergeUnitsCleanly(FieldsOf(base), FieldsOf(ours), FieldsOf(theirs));
        if (!fields) {
            result.add(Conflict(ours.lines, theirs.lines, number));
            return;
        }
        for (const Unit& field : *fields) {
            result.add(Clean(field.lines, number));
        }
    }

    const SectionBody& base_;
    const SectionBody& ours_;
    const SectionBody& theirs_;
};

// The item's number: the next one, or the one its other place already has.
class Numbering {
  public:
    // An item with a place from each side is met twice under one base index and must get one
    // number. For the marks None, OursPlace, None, TheirsPlace, None, with the same base item at
    // both places, the numbers are 1, 2, 3, 2, 4 and the count is 4. Both place marks need a base
    // index.
    long long numberOf(const PlacedItem& placed) {
        if (placed.mark == Mark::OursPlace || placed.mark == Mark::TheirsPlace) {
            const auto [found, added] = ofBase_.try_emplace(*placed.base, next_ + 1);
            if (added) {
                ++next_;
            }
            return found->second;
        }
        return ++next_;
    }
    long long count() const { return next_; }

  private:
    std::map<std::size_t, long long> ofBase_;
    long long next_ = 0;
};

// Keeps the order of the fixed lines, so that a slot's index finds the same line in the body's own
// list.
std::vector<Unit> UnitsOf(const std::vector<FixedLine>& fixed) {
    std::vector<Unit> units;
    units.reserve(fixed.size());
    for (const FixedLine& line : fixed) {
        units.push_back(line.unit);
    }
    return units;
}

}  // namespace

void MergeMenuBody(const SectionBody& base, const SectionBody& ours, const SectionBody& theirs,
                   MergedResult& result) {
    const std::vector<PlacedItem> order =
        MergeOrder(base.items.size(), OrderOf(base, ours), OrderOf(base, theirs));
    Numbering numbering;
    std::vector<long long> numbers;
    numbers.reserve(order.size());
    for (const PlacedItem& placed : order) {
        numbers.push_back(numbering.numberOf(placed));
    }
    // A button bar's button count is written as the merged number of buttons, so that it never
    // conflicts; each line with its own meaning keeps the number of items above it.
    const long long count = numbering.count();
    // Pieces with the same key stay in the order they were put in, so fixed lines at one place
    // keep the order of the layout.
    std::multimap<std::size_t, Piece> fixedAt;
    ForEachSlot(UnitsOf(base.fixed), UnitsOf(ours.fixed), UnitsOf(theirs.fixed),
                [&](const Slot& slot, std::span<const Line> b, std::span<const Line> o,
                    std::span<const Line> t) {
                    Piece piece = MergeLinesOfUnit(b, o, t);
                    piece.number = count;
                    // A unit in base alone gets no slot, so theirs is there whenever ours is not.
                    const std::size_t above = slot.ours ? ours.fixed[*slot.ours].itemsBefore
                                                        : theirs.fixed[*slot.theirs].itemsBefore;
                    // A fixed line that one side removed and the other left alone comes back clean
                    // with no lines, and is dropped.
                    if (piece.conflict || !piece.ours.empty()) {
                        // The number of items above is the side's own and may exceed the merged
                        // list: 6 above with 4 merged items becomes 4, after the last item.
                        // Without the bound the loop below would not reach the piece.
                        fixedAt.emplace(std::min(above, order.size()), piece);
                    }
                });
    const ItemWriter writer(base, ours, theirs);
    // The pass after the last item writes the fixed lines below it, and is the only pass when
    // there are no items.
    for (std::size_t i = 0; i <= order.size(); ++i) {
        const auto [first, last] = fixedAt.equal_range(i);
        for (auto it = first; it != last; ++it) {
            result.add(it->second);
        }
        if (i < order.size()) {
            writer.write(order[i], numbers[i], result);
        }
    }
}

}  // namespace mirquet
