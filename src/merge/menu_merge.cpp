#include "merge/menu_merge.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "document/text.h"

#include "merge/item_matching.h"
#include "merge/keyed_merge.h"
#include "merge/order_merge.h"

namespace mirquet {
namespace {

using Mark = PlacedItem::Mark;

SideOrder OrderOf(const SectionBody& base, const SectionBody& side) {
    ItemMatches matches = MatchSectionItems(base, side);
    SideOrder order{std::move(matches.baseOf), std::vector<bool>(base.items.size(), false),
                    std::vector<bool>(base.items.size(), false)};
    if (side.submenus) {
        const Submenus submenus = SubmenusOf(side);
        order.bounds.resize(side.items.size());
        for (std::size_t i = 0; i < side.items.size(); ++i) {
            const Item& item = side.items[i];
            if (!item.separatorCaption && Trim(item.caption.text).starts_with('-')) {
                order.bounds[i] = SubmenuBound::Opens;
            } else if (submenus.ends[i]) {
                order.bounds[i] = SubmenuBound::Ends;
            }
        }
    }
    for (std::size_t i = 0; i < side.items.size(); ++i) {
        if (const auto b = order.baseOf[i]) {
            order.changed[*b] = side.items[i].content != base.items[*b].content;
            order.byPlace[*b] = matches.byPlaceAlone[i];
        }
    }
    return order;
}

// Theirs' additions that ours made too: the same lines, paired in their order, and for an item
// "--" the end of a submenu of the same name, so that two new submenus each keep their end; they
// contradict each other when they stand in different submenus.
SameAdditions SameAdditionsOf(const SectionBody& ours, const SideOrder& oursOrder,
                              const SectionBody& theirs, const SideOrder& theirsOrder) {
    const Submenus oursSubmenus = SubmenusOf(ours);
    const Submenus theirsSubmenus = SubmenusOf(theirs);
    using Addition = std::pair<std::string_view, std::string_view>;  // its lines, what it ends
    std::map<Addition, std::vector<std::size_t>> added;
    for (std::size_t o = ours.items.size(); o-- > 0;) {
        if (!oursOrder.baseOf[o]) {
            added[{ours.items[o].content.text, Submenus::CaptionOf(ours, oursSubmenus.ends[o])}]
                .push_back(o);
        }
    }
    SameAdditions same{std::vector<std::optional<std::size_t>>(theirs.items.size()),
                       std::vector<bool>(theirs.items.size(), false)};
    for (std::size_t t = 0; t < theirs.items.size(); ++t) {
        const auto found = added.find(
            {theirs.items[t].content.text, Submenus::CaptionOf(theirs, theirsSubmenus.ends[t])});
        if (theirsOrder.baseOf[t] || found == added.end() || found->second.empty()) {
            continue;
        }
        const std::size_t o = found->second.back();
        found->second.pop_back();
        same.inOurs[t] = o;
        same.elsewhere[t] = Submenus::CaptionOf(ours, oursSubmenus.inside[o]) !=
                            Submenus::CaptionOf(theirs, theirsSubmenus.inside[t]);
    }
    return same;
}

// An item that one side added inside a submenu that the other side deleted is marked as a
// conflict against nothing, where the submenu stood: it cannot stand in its submenu any more.
void MarkAdditionsToDeletedSubmenus(std::vector<PlacedItem>& order, const SectionBody& ours,
                                    const SideOrder& oursOrder, const SectionBody& theirs,
                                    const SideOrder& theirsOrder) {
    const std::vector<std::optional<std::size_t>> oursSubmenus = SubmenusOf(ours).inside;
    const std::vector<std::optional<std::size_t>> theirsSubmenus = SubmenusOf(theirs).inside;
    const auto deletedBy = [](const SideOrder& other, std::optional<std::size_t> base) {
        return base &&
               std::find(other.baseOf.begin(), other.baseOf.end(), base) == other.baseOf.end();
    };
    for (PlacedItem& placed : order) {
        if (placed.base || placed.mark != PlacedItem::Mark::None) {
            continue;
        }
        if (placed.ours && !placed.theirs) {
            const auto submenu = oursSubmenus[*placed.ours];
            if (submenu && deletedBy(theirsOrder, oursOrder.baseOf[*submenu])) {
                placed.mark = PlacedItem::Mark::DeletedByTheirs;
            }
        } else if (placed.theirs && !placed.ours) {
            const auto submenu = theirsSubmenus[*placed.theirs];
            if (submenu && deletedBy(oursOrder, theirsOrder.baseOf[*submenu])) {
                placed.mark = PlacedItem::Mark::DeletedByOurs;
            }
        }
    }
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
        if (ours.content == base.content || theirs.content == base.content) {
            result.add(Clean((ours.content == base.content ? theirs : ours).lines, number));
            return;
        }
        // An item that a side changed beyond recognition is no item to merge field by field.
        if (!MostlyAlike(base, ours) || !MostlyAlike(base, theirs)) {
            result.add(Conflict(ours.lines, theirs.lines, number));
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
    explicit Numbering(long long first) : next_(first - 1), first_(first) {}

    long long numberOf(const PlacedItem& placed) {
        if (placed.mark == Mark::OursPlace || placed.mark == Mark::TheirsPlace) {
            // Known by its base item, or by ours' item when both sides added it.
            const std::pair<bool, std::size_t> key =
                placed.base ? std::pair(true, *placed.base) : std::pair(false, *placed.ours);
            const auto [found, added] = ofItem_.try_emplace(key, next_ + 1);
            if (added) {
                ++next_;
            }
            return found->second;
        }
        return ++next_;
    }
    long long count() const { return next_ - first_ + 1; }

  private:
    std::map<std::pair<bool, std::size_t>, long long> ofItem_;
    long long next_;
    long long first_;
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
    const SideOrder oursOrder = OrderOf(base, ours);
    const SideOrder theirsOrder = OrderOf(base, theirs);
    std::vector<PlacedItem> order =
        MergeOrder(base.items.size(), oursOrder, theirsOrder,
                   SameAdditionsOf(ours, oursOrder, theirs, theirsOrder));
    MarkAdditionsToDeletedSubmenus(order, ours, oursOrder, theirs, theirsOrder);
    Numbering numbering(ours.firstNumber);
    std::vector<long long> numbers;
    numbers.reserve(order.size());
    for (const PlacedItem& placed : order) {
        numbers.push_back(numbering.numberOf(placed));
    }
    // A button bar's button count is written as the merged number of buttons, so that it never
    // conflicts; each line with its own meaning keeps the number of items above it.
    const long long count = numbering.count();
    std::multimap<std::size_t, Piece> fixedAt;
    ForEachSlot(UnitsOf(base.fixed), UnitsOf(ours.fixed), UnitsOf(theirs.fixed),
                [&](const Slot& slot, std::span<const VersionLine> b,
                    std::span<const VersionLine> o, std::span<const VersionLine> t) {
                    Piece piece = MergeLinesOfUnit(b, o, t);
                    piece.number = count;
                    const std::size_t above = slot.ours ? ours.fixed[*slot.ours].itemsBefore
                                                        : theirs.fixed[*slot.theirs].itemsBefore;
                    if (piece.conflict || !piece.ours.empty()) {
                        fixedAt.emplace(std::min(above, order.size()), piece);
                    }
                });
    const ItemWriter writer(base, ours, theirs);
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
