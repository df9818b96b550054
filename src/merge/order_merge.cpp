#include "merge/order_merge.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <memory_resource>
#include <optional>

namespace mirquet {
namespace {

struct Entry {
    PlacedItem item;
    bool oursFirst = false;  // added or moved by ours: theirs' items at its place come after it
    // Ours' item that opens or ends a submenu: theirs' items at its place stay in the submenu that
    // they stood in, rather than go into one that ours added or moved there.
    SubmenuBound bound = SubmenuBound::None;
};
// The merged order, its entries taken from one pool: a menu's thousands of inserts and erases
// cost no allocation each.
using Order = std::pmr::list<Entry>;

// For each base item, the base item that precedes it on the side (nothing when none does).
std::vector<std::optional<std::size_t>> Predecessors(
    std::size_t baseCount, const std::vector<std::optional<std::size_t>>& baseOf) {
    // Added items are skipped: for a side holding base items 0, an added one, 2, 1, the item
    // before 2 is 0 and the item before 1 is 2.
    std::vector<std::optional<std::size_t>> before(baseCount);
    std::optional<std::size_t> last;
    for (const auto& b : baseOf) {
        if (b) {
            before[*b] = last;
            last = b;
        }
    }
    return before;
}

// For each base item, its index on the side.
std::vector<std::optional<std::size_t>> SideIndexes(
    std::size_t baseCount, const std::vector<std::optional<std::size_t>>& baseOf) {
    // An item the side dropped keeps an empty index, by which applyTheirsDeletes finds it.
    std::vector<std::optional<std::size_t>> at(baseCount);
    for (std::size_t i = 0; i < baseOf.size(); ++i) {
        if (baseOf[i]) {
            at[*baseOf[i]] = i;
        }
    }
    return at;
}

class OrderMerge {
  public:
    OrderMerge(std::size_t baseCount, const SideOrder& ours, const SideOrder& theirs,
               const SameAdditions& same)
        : ours_(ours),
          theirs_(theirs),
          same_(same),
          oursAt_(SideIndexes(baseCount, ours.baseOf)),
          theirsAt_(SideIndexes(baseCount, theirs.baseOf)),
          movedByOurs_(MovedItems(baseCount, ours.baseOf)),
          movedByTheirs_(MovedItems(baseCount, theirs.baseOf)),
          oursBefore_(Predecessors(baseCount, ours.baseOf)),
          theirsBefore_(Predecessors(baseCount, theirs.baseOf)),
          where_(baseCount, order_.end()),
          oursEntry_(ours.baseOf.size(), order_.end()) {}

    std::vector<PlacedItem> run() {
        startWithOurs();
        applyTheirsDeletes();
        applyTheirsOrder();
        std::vector<PlacedItem> placed;
        placed.reserve(order_.size());
        for (const Entry& entry : order_) {
            placed.push_back(entry.item);
        }
        return placed;
    }

  private:
    void startWithOurs() {
        for (std::size_t o = 0; o < ours_.baseOf.size(); ++o) {
            const auto b = ours_.baseOf[o];
            PlacedItem item;
            item.base = b;
            item.ours = o;
            if (b) {
                item.theirs = theirsAt_[*b];
            }
            const SubmenuBound bound =
                o < ours_.bounds.size() ? ours_.bounds[o] : SubmenuBound::None;
            order_.push_back({item, !b || movedByOurs_[*b], bound});
            oursEntry_[o] = std::prev(order_.end());
            if (b) {
                where_[*b] = oursEntry_[o];
            }
        }
    }

    void applyTheirsDeletes() {
        for (std::size_t b = 0; b < where_.size(); ++b) {
            if (where_[b] == order_.end() || theirsAt_[b]) {
                continue;
            }
            // A delete against an item that ours changed or moved is a conflict, so the entry
            // stays, marked; an item ours left alone just goes.
            if (ours_.changed[b] || movedByOurs_[b]) {
                where_[b]->item.mark = PlacedItem::Mark::DeletedByTheirs;
            } else {
                order_.erase(where_[b]);
                // The end iterator stands for a base item without an entry.
                where_[b] = order_.end();
            }
        }
    }

    // Moves the insert position past ours' own inserts and moves there: past a whole submenu that
    // ours added or moved there, but not into one that holds other items, nor out of the submenu
    // that the position is in.
    void skipOursFirst() {
        while (next_ != order_.end() && next_->oursFirst) {
            if (next_->bound == SubmenuBound::Ends) {
                return;
            }
            if (next_->bound == SubmenuBound::Opens) {
                const auto end = EndOfOursFirstSubmenu(next_);
                if (!end) {
                    return;
                }
                next_ = *end;
                continue;
            }
            ++next_;
        }
    }

    // The entry after the end of the submenu that opens at the entry, when every entry up to that
    // end is ours' own insert or move; else nothing.
    std::optional<Order::iterator> EndOfOursFirstSubmenu(Order::iterator opener) const {
        std::size_t depth = 0;
        for (auto it = opener; it != order_.end() && it->oursFirst; ++it) {
            if (it->bound == SubmenuBound::Opens) {
                ++depth;
            } else if (it->bound == SubmenuBound::Ends && --depth == 0) {
                return std::next(it);
            }
        }
        return std::nullopt;
    }

    // Puts the entry at the insert position, after ours' own inserts and moves there.
    Order::iterator place(const Entry& entry) {
        skipOursFirst();
        const auto placed = order_.insert(next_, entry);
        next_ = std::next(placed);
        return placed;
    }

    // Puts the entries from first up to end at the insert position, as place does.
    void placeRun(Order::iterator first, Order::iterator end) {
        skipOursFirst();
        // An insert position inside the run means the run stays where it is: it goes after it.
        for (auto it = first; it != end; ++it) {
            if (it == next_) {
                next_ = end;
                skipOursFirst();
                break;
            }
        }
        const Order::iterator last = std::prev(end);
        order_.splice(next_, order_, first, end);
        next_ = std::next(last);
    }

    void applyTheirsOrder() {
        next_ = order_.begin();
        for (std::size_t t = 0; t < theirs_.baseOf.size(); ++t) {
            const auto b = theirs_.baseOf[t];
            if (!b) {
                takeAddedByTheirs(t);
            } else if (where_[*b] == order_.end()) {
                takeDeletedByOurs(*b, t);
            } else if ((movedByOurs_[*b] && theirs_.byPlace[*b]) ||
                       (movedByTheirs_[*b] && ours_.byPlace[*b])) {
                // Moved by one side, and by the other known only by its place: which item it
                // became is not certain.
                markBothPlaces(where_[*b], t);
            } else if (movedByTheirs_[*b]) {
                takeMovedByTheirs(*b, t);
            } else {
                next_ = std::next(where_[*b]);
            }
        }
    }

    void takeAddedByTheirs(std::size_t t) {
        const auto o = same_.inOurs[t];
        if (!o) {
            PlacedItem added;
            added.theirs = t;
            place({added});
        } else if (same_.elsewhere[t]) {
            markBothPlaces(oursEntry_[*o], t);
        } else {
            oursEntry_[*o]->item.theirs = t;
            next_ = std::next(oursEntry_[*o]);
        }
    }

    // The item where ours put it against nothing, and nothing against it where theirs put it.
    void markBothPlaces(Order::iterator at, std::size_t t) {
        at->item.mark = PlacedItem::Mark::OursPlace;
        PlacedItem there = at->item;
        there.theirs = t;
        there.mark = PlacedItem::Mark::TheirsPlace;
        place({there});
    }

    void takeDeletedByOurs(std::size_t b, std::size_t t) {
        // When theirs neither changed nor moved the item, ours' delete stands and next_ stays
        // where it is.
        if (theirs_.changed[b] || movedByTheirs_[b]) {
            PlacedItem changed;
            changed.base = b;
            changed.theirs = t;
            changed.mark = PlacedItem::Mark::DeletedByOurs;
            place({changed});
        }
    }

    void takeMovedByTheirs(std::size_t b, std::size_t t) {
        const Order::iterator at = where_[b];
        if (!movedByOurs_[b]) {
            // Ours' additions right after it go with it.
            Order::iterator end = std::next(at);
            while (end != order_.end() && !end->item.base && end->item.ours) {
                ++end;
            }
            placeRun(at, end);
        } else if (oursBefore_[b] == theirsBefore_[b]) {
            next_ = std::next(at);  // both moved it to the same place
        } else {
            markBothPlaces(at, t);
        }
    }

    const SideOrder& ours_;
    const SideOrder& theirs_;
    const SameAdditions& same_;
    std::vector<std::optional<std::size_t>> oursAt_;
    std::vector<std::optional<std::size_t>> theirsAt_;
    std::vector<bool> movedByOurs_;
    std::vector<bool> movedByTheirs_;
    std::vector<std::optional<std::size_t>> oursBefore_;
    std::vector<std::optional<std::size_t>> theirsBefore_;
    std::pmr::monotonic_buffer_resource pool_;
    Order order_{&pool_};
    std::vector<Order::iterator> where_;      // each base item's entry in ours' order
    std::vector<Order::iterator> oursEntry_;  // each of ours' items' entry
    Order::iterator next_;                    // where theirs' next item goes
};

}  // namespace

std::vector<bool> MovedItems(std::size_t baseCount,
                             const std::vector<std::optional<std::size_t>>& baseOf) {
    // The longest increasing run of base indexes, by patience sorting.
    std::vector<std::size_t> sequence;
    for (const auto& b : baseOf) {
        if (b) {
            sequence.push_back(*b);
        }
    }
    std::vector<std::size_t> tails;  // index into sequence of the smallest tail of each length
    std::vector<std::size_t> previous(sequence.size(), SIZE_MAX);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        // Mostly the run only grows: then no search is needed.
        const bool grows = !tails.empty() && sequence[tails.back()] < sequence[i];
        const auto length =
            grows ? tails.size()
                  : static_cast<std::size_t>(
                        std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                         [&sequence](std::size_t k, std::size_t value) {
                                             return sequence[k] < value;
                                         }) -
                        tails.begin());
        if (length > 0) {
            previous[i] = tails[length - 1];
        }
        if (length == tails.size()) {
            tails.push_back(i);
        } else {
            tails[length] = i;
        }
    }
    std::vector<bool> moved(baseCount, false);
    for (const std::size_t b : sequence) {
        moved[b] = true;
    }
    for (std::size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = previous[k]) {
        moved[sequence[k]] = false;
    }
    return moved;
}

std::vector<PlacedItem> MergeOrder(std::size_t baseCount, const SideOrder& ours,
                                   const SideOrder& theirs, const SameAdditions& same) {
    return OrderMerge(baseCount, ours, theirs, same).run();
}

}  // namespace mirquet
