#include "merge/item_matching.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "document/text.h"
#include "merge/key_table.h"
#include "merge/order_merge.h"

namespace mirquet {
namespace {

// Above this many cells of the edit search the common sequence is not searched; the matches by
// content alone still find every unchanged item, only repeated ones may pair up out of order.
constexpr std::size_t kMaxCommonSequenceCells = 4'000'000;

// Above this many comparisons of leftover items anywhere in the menu, leftovers stay unmatched.
constexpr std::size_t kMaxSimilarityPairs = 1'000'000;

using Matches = std::vector<std::optional<std::size_t>>;

// The item's lines without their item numbers: its content split at the CRs that end them.
std::vector<std::string_view> LinesOf(const Item& item) {
    std::vector<std::string_view> lines;
    std::string_view rest = item.content.text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\r');
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return lines;
}

// The names of the item's fields, in their order.
std::vector<std::string> FieldNamesOf(const Item& item) {
    std::vector<std::string> names;
    for (const Unit& field : FieldsOf(item)) {
        names.push_back(UpperCase(field.key.name) + "#" + std::to_string(field.key.occurrence));
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Matcher {
  public:
    Matcher(const std::vector<Item>& base, const std::vector<Item>& side)
        : base_(base),
          side_(side),
          matches_(side.size()),
          byPlace_(side.size(), false),
          taken_(base.size(), false) {
        KeyTable<std::size_t, HashedText, HashedTextHash> ids(base.size() + side.size());
        std::size_t distinct = 0;
        const auto idsOf = [&](const std::vector<Item>& items) {
            std::vector<std::size_t> numbers;
            numbers.reserve(items.size());
            for (const Item& item : items) {
                std::size_t& id = ids.at(item.content, SIZE_MAX);
                if (id == SIZE_MAX) {
                    id = distinct++;
                }
                numbers.push_back(id);
            }
            return numbers;
        };
        baseIds_ = idsOf(base);
        sideIds_ = idsOf(side);
    }

    ItemMatches run() {
        matchInOrder();
        if (!allPaired()) {
            matchBy([](const Item& item) { return std::string(item.content.text); });
        }
        if (!allPaired()) {
            matchBy([](const Item& item) { return Uncaptioned(item); },
                    [](const Item& item) { return item.fieldCount > 1; });
        }
        if (!allPaired()) {
            matchUniqueCaptions();
        }
        if (!allPaired()) {
            matchInGaps();
        }
        if (!allPaired()) {
            matchMostlyAlike();
        }
        return {std::move(matches_), std::move(byPlace_)};
    }

  private:
    void pair(std::size_t s, std::size_t b, bool byPlace = false) {
        byPlace_[s] = byPlace;
        matches_[s] = b;
        taken_[b] = true;
        ++paired_;
    }

    // True when the items of one side are all paired, so that no more pairs can be found.
    bool allPaired() const { return paired_ == std::min(base_.size(), side_.size()); }

    // The longest common sequence of equal items: their common start and end, and the shortest
    // edit script between the parts in the middle.
    void matchInOrder() {
        std::size_t front = 0;
        while (front < base_.size() && front < side_.size() && baseIds_[front] == sideIds_[front]) {
            pair(front, front);
            ++front;
        }
        std::size_t back = 0;
        while (back + front < base_.size() && back + front < side_.size() &&
               baseIds_[base_.size() - 1 - back] == sideIds_[side_.size() - 1 - back]) {
            pair(side_.size() - 1 - back, base_.size() - 1 - back);
            ++back;
        }
        matchShortestEdit(front, base_.size() - front - back, side_.size() - front - back);
    }

    // The pairs of the shortest edit script between the middle parts (Myers' O(ND) search),
    // found back through the furthest reach of each diagonal after each number of edits. Only
    // the diagonals -d to d can be reached after d edits, so only those are kept for the way back.
    void matchShortestEdit(std::size_t front, std::size_t n, std::size_t m) {
        if (n == 0 || m == 0) {
            return;
        }
        const auto same = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
            return baseIds_[front + static_cast<std::size_t>(x)] ==
                   sideIds_[front + static_cast<std::size_t>(y)];
        };
        const auto max = static_cast<std::ptrdiff_t>(n + m);
        const auto width = static_cast<std::size_t>(2 * max + 2);
        std::vector<std::ptrdiff_t> reach(width, 0);  // furthest x on diagonal k, at k + max + 1
        const auto at = [max](std::ptrdiff_t k) { return static_cast<std::size_t>(k + max + 1); };
        std::vector<std::vector<std::ptrdiff_t>> trace;  // after d - 1 edits, diagonals -d to d
        for (std::ptrdiff_t d = 0; d <= max; ++d) {
            if ((trace.size() + 1) * width > kMaxCommonSequenceCells) {
                return;  // too far apart: the matches by content alone will do
            }
            trace.emplace_back(reach.begin() + static_cast<std::ptrdiff_t>(at(-d)),
                               reach.begin() + static_cast<std::ptrdiff_t>(at(d)) + 1);
            for (std::ptrdiff_t k = -d; k <= d; k += 2) {
                const auto reachOf = [&](std::ptrdiff_t diagonal) { return reach[at(diagonal)]; };
                std::ptrdiff_t x =
                    FromAbove(reachOf, k, d) ? reach[at(k + 1)] : reach[at(k - 1)] + 1;
                std::ptrdiff_t y = x - k;
                while (x < static_cast<std::ptrdiff_t>(n) && y < static_cast<std::ptrdiff_t>(m) &&
                       same(x, y)) {
                    ++x;
                    ++y;
                }
                reach[at(k)] = x;
                if (x >= static_cast<std::ptrdiff_t>(n) && y >= static_cast<std::ptrdiff_t>(m)) {
                    pairAlong(trace, front, static_cast<std::ptrdiff_t>(n),
                              static_cast<std::ptrdiff_t>(m));
                    return;
                }
            }
        }
    }

    // Whether the path to diagonal k after d edits comes down from diagonal k + 1 (an insert)
    // rather than across from k - 1 (a delete), by the furthest reach of each diagonal.
    template <typename ReachOf>
    static bool FromAbove(ReachOf reachOf, std::ptrdiff_t k, std::ptrdiff_t d) {
        return k == -d || (k != d && reachOf(k - 1) < reachOf(k + 1));
    }

    // Walks the edit script back from its end and pairs the items along its diagonals.
    void pairAlong(const std::vector<std::vector<std::ptrdiff_t>>& trace, std::size_t front,
                   std::ptrdiff_t x, std::ptrdiff_t y) {
        const auto pairDiagonal = [&](std::ptrdiff_t toX, std::ptrdiff_t toY) {
            while (x > toX && y > toY) {
                --x;
                --y;
                pair(front + static_cast<std::size_t>(y), front + static_cast<std::size_t>(x));
            }
        };
        for (auto d = static_cast<std::ptrdiff_t>(trace.size()) - 1; d > 0; --d) {
            const std::vector<std::ptrdiff_t>& band = trace[static_cast<std::size_t>(d)];
            const auto reachOf = [&band, d](std::ptrdiff_t k) {
                return band[static_cast<std::size_t>(k + d)];
            };
            const std::ptrdiff_t k = x - y;
            const std::ptrdiff_t previousK = FromAbove(reachOf, k, d) ? k + 1 : k - 1;
            const std::ptrdiff_t previousX = reachOf(previousK);
            pairDiagonal(previousX, previousX - previousK);
            x = previousX;
            y = previousX - previousK;
        }
        pairDiagonal(0, 0);
    }

    // Pairs the items left over by a key: each side item with the first free base item that
    // has its key. Keys are made for the items left over alone.
    template <typename KeyOf, typename Usable = bool (*)(const Item&)>
    void matchBy(
        KeyOf keyOf, Usable usable = [](const Item&) { return true; }) {
        std::unordered_map<std::string, std::vector<std::size_t>> free;
        for (std::size_t b = base_.size(); b-- > 0;) {
            if (!taken_[b] && usable(base_[b])) {
                free[keyOf(base_[b])].push_back(b);
            }
        }
        for (std::size_t s = 0; s < side_.size(); ++s) {
            if (matches_[s] || !usable(side_[s])) {
                continue;
            }
            const auto found = free.find(keyOf(side_[s]));
            if (found != free.end() && !found->second.empty()) {
                pair(s, found->second.back());
                found->second.pop_back();
            }
        }
    }

    // A caption that occurs once among the base items and once among the side items.
    void matchUniqueCaptions() {
        const Captions inBase = CaptionsOf(base_);
        const Captions inSide = CaptionsOf(side_);
        for (std::size_t s = 0; s < side_.size(); ++s) {
            if (matches_[s] || side_[s].separatorCaption) {
                continue;
            }
            const CaptionCount* base = inBase.find(side_[s].caption);
            if (base != nullptr && base->count == 1 && inSide.find(side_[s].caption)->count == 1 &&
                !taken_[base->item]) {
                pair(s, base->item);
            }
        }
    }

    // Between each two paired items that stay in base order (and before the first, after the
    // last), the items left on both sides: each side item with the base item there that is
    // mostly alike; then a last item on each side, of the same fields, is the same item at the
    // same place.
    void matchInGaps() {
        const std::vector<bool> moved = MovedItems(base_.size(), matches_);
        std::size_t baseFrom = 0;
        std::size_t sideFrom = 0;
        for (std::size_t s = 0; s <= side_.size(); ++s) {
            const bool anchor = s == side_.size() || (matches_[s] && !moved[*matches_[s]]);
            if (!anchor) {
                continue;
            }
            const std::size_t baseTo = s == side_.size() ? base_.size() : *matches_[s];
            matchGap(baseFrom, baseTo, sideFrom, s);
            baseFrom = baseTo + 1;
            sideFrom = s + 1;
        }
    }

    void matchGap(std::size_t baseFrom, std::size_t baseTo, std::size_t sideFrom,
                  std::size_t sideTo) {
        std::vector<std::size_t> bases;
        std::vector<std::size_t> sides;
        for (std::size_t b = baseFrom; b < baseTo; ++b) {
            if (!taken_[b]) {
                bases.push_back(b);
            }
        }
        for (std::size_t s = sideFrom; s < sideTo; ++s) {
            if (!matches_[s]) {
                sides.push_back(s);
            }
        }
        if (bases.empty() || sides.empty() || bases.size() * sides.size() > kMaxSimilarityPairs) {
            return;
        }
        for (const std::size_t s : sides) {
            const auto best = bestAlike(s, bases, false);
            if (best) {
                pair(s, *best);
            }
        }
        std::erase_if(bases, [this](std::size_t b) { return taken_[b]; });
        std::erase_if(sides, [this](std::size_t s) { return matches_[s].has_value(); });
        if (bases.size() == 1 && sides.size() == 1 &&
            FieldNamesOf(base_[bases[0]]) == FieldNamesOf(side_[sides[0]])) {
            pair(sides[0], bases[0], SharedLines(base_[bases[0]], side_[sides[0]]) == 0);
        }
    }

    // Anywhere in the menu: an item left over that shares more than half its lines with one
    // base item left over alone.
    void matchMostlyAlike() {
        std::vector<std::size_t> bases;
        for (std::size_t b = 0; b < base_.size(); ++b) {
            if (!taken_[b]) {
                bases.push_back(b);
            }
        }
        const std::size_t left = side_.size() - paired_;
        if (bases.empty() || bases.size() * left > kMaxSimilarityPairs) {
            return;
        }
        for (std::size_t s = 0; s < side_.size(); ++s) {
            if (!matches_[s]) {
                if (const auto best = bestAlike(s, bases, true)) {
                    pair(s, *best);
                    std::erase(bases, *best);
                }
            }
        }
    }

    // The free base item among the candidates that shares the most lines with the side item,
    // when it is mostly alike (or, strictly, shares more than half) and no other shares as
    // many; else nothing.
    std::optional<std::size_t> bestAlike(std::size_t s, const std::vector<std::size_t>& bases,
                                         bool strictly) const {
        std::optional<std::size_t> best;
        std::size_t bestShared = 0;
        bool tie = false;
        for (const std::size_t b : bases) {
            if (taken_[b]) {
                continue;
            }
            const std::size_t shared = SharedLines(base_[b], side_[s]);
            if (shared > bestShared) {
                best = b;
                bestShared = shared;
                tie = false;
            } else if (shared == bestShared && shared > 0) {
                tie = true;
            }
        }
        if (!best || tie) {
            return std::nullopt;
        }
        const std::size_t longer = std::max(LinesOf(base_[*best]).size(), LinesOf(side_[s]).size());
        const bool alike = strictly ? 2 * bestShared > longer : 2 * bestShared >= longer;
        return alike ? best : std::nullopt;
    }

    struct CaptionCount {
        std::size_t count = 0;
        std::size_t item = 0;  // the first item with the caption
    };
    using Captions = KeyTable<CaptionCount, HashedText, HashedTextHash>;

    // How many items have each caption, separators left out.
    static Captions CaptionsOf(const std::vector<Item>& items) {
        Captions captions(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].separatorCaption) {
                ++captions.at(items[i].caption, CaptionCount{0, i}).count;
            }
        }
        return captions;
    }

    const std::vector<Item>& base_;
    const std::vector<Item>& side_;
    std::vector<std::size_t> baseIds_;  // equal content, equal number
    std::vector<std::size_t> sideIds_;
    Matches matches_;
    std::vector<bool> byPlace_;
    std::vector<bool> taken_;
    std::size_t paired_ = 0;
};

// Pairs each submenu's end with the end of the submenu that its opener continues: items "--" are
// alike in their lines, so that matched by their lines alone one may be taken for the end of
// another submenu, and the merged menu would end the wrong one.
void MatchSubmenuEnds(const SectionBody& base, const SectionBody& side, ItemMatches& matches) {
    if (!side.submenus) {
        return;
    }
    const Submenus baseSubmenus = SubmenusOf(base);
    const Submenus sideSubmenus = SubmenusOf(side);
    std::vector<std::optional<std::size_t>> sideOf(base.items.size());
    for (std::size_t i = 0; i < side.items.size(); ++i) {
        if (const auto b = matches.baseOf[i]) {
            sideOf[*b] = i;
        }
    }
    // An end matched to the end of a submenu that its own opener does not continue is no match.
    for (std::size_t i = 0; i < side.items.size(); ++i) {
        const auto b = matches.baseOf[i];
        const auto opener = sideSubmenus.ends[i];
        if (b && opener && baseSubmenus.ends[*b] &&
            matches.baseOf[*opener] != baseSubmenus.ends[*b]) {
            sideOf[*b].reset();
            matches.baseOf[i].reset();
        }
    }
    // A base end left without its match takes the end of the submenu that its opener became.
    std::vector<std::optional<std::size_t>> baseEndOf(base.items.size());  // by its opener
    for (std::size_t b = 0; b < base.items.size(); ++b) {
        if (const auto opener = baseSubmenus.ends[b]) {
            baseEndOf[*opener] = b;
        }
    }
    for (std::size_t i = 0; i < side.items.size(); ++i) {
        const auto opener = sideSubmenus.ends[i];
        const auto baseOpener = opener ? matches.baseOf[*opener] : std::nullopt;
        const auto b = baseOpener ? baseEndOf[*baseOpener] : std::nullopt;
        if (!matches.baseOf[i] && b && !sideOf[*b]) {
            matches.baseOf[i] = b;
            matches.byPlaceAlone[i] = false;
            sideOf[*b] = i;
        }
    }
}

}  // namespace

ItemMatches MatchItems(const std::vector<Item>& base, const std::vector<Item>& side) {
    return Matcher(base, side).run();
}

std::size_t SharedLines(const Item& a, const Item& b) {
    std::vector<std::string_view> left = LinesOf(a);
    std::vector<std::string_view> right = LinesOf(b);
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    std::size_t shared = 0;
    for (std::size_t i = 0, j = 0; i < left.size() && j < right.size();) {
        if (left[i] == right[j]) {
            ++shared;
            ++i;
            ++j;
        } else if (left[i] < right[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return shared;
}

bool MostlyAlike(const Item& a, const Item& b) {
    const std::size_t longer = std::max(LinesOf(a).size(), LinesOf(b).size());
    return 2 * SharedLines(a, b) >= longer;
}

ItemMatches MatchSectionItems(const SectionBody& base, const SectionBody& side) {
    ItemMatches matches = MatchItems(base.items, side.items);
    MatchSubmenuEnds(base, side, matches);
    return matches;
}

}  // namespace mirquet
