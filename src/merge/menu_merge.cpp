#include "merge/menu_merge.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "document/menu_lines.h"
#include "merge/item_matching.h"
#include "merge/keyed_merge.h"
#include "merge/order_merge.h"

namespace mirquet {
namespace {

using Mark = PlacedItem::Mark;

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

    Piece write(const PlacedItem& placed, long long number) const {
        const auto oursLines = [&] {
            return NumberedLines(ours_.items[*placed.ours].lines, number);
        };
        const auto theirsLines = [&] {
            return NumberedLines(theirs_.items[*placed.theirs].lines, number);
        };
        switch (placed.mark) {
            case Mark::DeletedByTheirs:
            case Mark::OursPlace:
                return Conflict(oursLines(), {});
            case Mark::DeletedByOurs:
            case Mark::TheirsPlace:
                return Conflict({}, theirsLines());
            case Mark::None:
                break;
        }
        if (!placed.ours) {
            return Clean(theirsLines());
        }
        if (!placed.theirs || !placed.base) {
            return Clean(oursLines());
        }
        return mergeFields(base_.items[*placed.base], ours_.items[*placed.ours],
                           theirs_.items[*placed.theirs], number);
    }

  private:
    // The fields of an item both sides kept, merged like settings; any conflict marks the item.
    static Piece mergeFields(const Item& base, const Item& ours, const Item& theirs,
                             long long number) {
        if (ours.content == base.content || theirs.content == base.content) {
            return Clean(
                NumberedLines((ours.content == base.content ? theirs : ours).lines, number));
        }
        const auto fields = MergeUnitsCleanly(FieldsOf(base), FieldsOf(ours), FieldsOf(theirs));
        if (!fields) {
            return Conflict(NumberedLines(ours.lines, number), NumberedLines(theirs.lines, number));
        }
        Lines merged;
        for (const Unit& field : *fields) {
            Append(merged, field.lines);
        }
        return Clean(NumberedLines(merged, number));
    }

    const SectionBody& base_;
    const SectionBody& ours_;
    const SectionBody& theirs_;
};

// The item's number: the next one, or the one its other place already has.
class Numbering {
  public:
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

// The fixed line with its value after "=" replaced by the number of buttons.
Unit WithButtonCount(Unit unit, long long count) {
    Line& line = unit.lines.front();
    line.setText(std::string(line.text.substr(0, line.text.find('=') + 1)) + std::to_string(count));
    return unit;
}

std::vector<Unit> FixedUnits(const SectionBody& section, bool buttonBar, long long count) {
    std::vector<Unit> units;
    for (const FixedLine& fixed : section.fixed) {
        const bool buttonCount = buttonBar && IsButtonCountLine(fixed.unit.lines.front().text);
        units.push_back(buttonCount ? WithButtonCount(fixed.unit, count) : fixed.unit);
    }
    return units;
}

}  // namespace

std::vector<Piece> MergeMenuBody(const SectionBody& base, const SectionBody& ours,
                                 const SectionBody& theirs, bool buttonBar) {
    const std::vector<PlacedItem> order =
        MergeOrder(base.items.size(), OrderOf(base, ours), OrderOf(base, theirs));
    const ItemWriter writer(base, ours, theirs);
    Numbering numbering;
    std::vector<Piece> items;
    for (const PlacedItem& placed : order) {
        items.push_back(writer.write(placed, numbering.numberOf(placed)));
    }
    // The button count of every version set to the merged number of buttons, so that it never
    // conflicts; each line with its own meaning keeps the number of items above it.
    const long long count = numbering.count();
    const std::vector<Unit> baseFixed = FixedUnits(base, buttonBar, count);
    const std::vector<Unit> oursFixed = FixedUnits(ours, buttonBar, count);
    const std::vector<Unit> theirsFixed = FixedUnits(theirs, buttonBar, count);
    std::multimap<std::size_t, Piece> fixedAt;
    ForEachSlot(baseFixed, oursFixed, theirsFixed,
                [&](const Slot& slot, const Lines& b, const Lines& o, const Lines& t) {
                    Piece piece = MergeLinesOfUnit(b, o, t);
                    const std::size_t above = slot.ours ? ours.fixed[*slot.ours].itemsBefore
                                                        : theirs.fixed[*slot.theirs].itemsBefore;
                    if (piece.conflict || !piece.ours.empty()) {
                        fixedAt.emplace(std::min(above, items.size()), std::move(piece));
                    }
                });
    std::vector<Piece> body;
    for (std::size_t i = 0; i <= items.size(); ++i) {
        const auto [first, last] = fixedAt.equal_range(i);
        for (auto it = first; it != last; ++it) {
            body.push_back(std::move(it->second));
        }
        if (i < items.size()) {
            body.push_back(std::move(items[i]));
        }
    }
    return body;
}

}  // namespace mirquet
