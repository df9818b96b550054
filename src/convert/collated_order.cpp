/*
 * Turns a range of item numbers into a sorted list of items or a rank for each item, reading the
 * texts through a callback. Both paths gather views, not copies, so the characters behind them
 * must stay unchanged until the call returns. Sorting builds keys over the whole list, while
 * ranking first folds byte-equal texts into one, sorts just those, and gives each item the rank of
 * its text.
 */
#include "convert/collated_order.h"

#include <algorithm>
#include <unordered_map>

#include "convert/collation_keys.h"

namespace mirquet {
namespace {

std::vector<std::string_view> TextsOf(int32_t first, int32_t last,
                                      const std::function<std::string_view(int32_t)>& textOf) {
    std::vector<std::string_view> texts;
    // An empty range, with last = first - 1, reserves 0; the max keeps a negative count from
    // becoming a huge unsigned size.
    texts.reserve(static_cast<std::size_t>(std::max(last - first + 1, 0)));
    for (int32_t k = first; k <= last; ++k) {
        texts.push_back(textOf(k));
    }
    return texts;
}

// Each distinct text once, by its bytes, with its index. A menu has a handful of key prefixes,
// which a short list finds best; more are indexed.
class DistinctTexts {
  public:
    int32_t indexOf(std::string_view text) {
        if (index_.empty()) {
            const auto listed = std::find(texts_.begin(), texts_.end(), text);
            if (listed != texts_.end()) {
                return static_cast<int32_t>(listed - texts_.begin());
            }
            if (texts_.size() < kListed) {
                return add(text);
            }
            // The 17th distinct text moves the 16 listed ones into the map, which is then no
            // longer empty and answers each later lookup.
            for (std::size_t n = 0; n < texts_.size(); ++n) {
                index_.emplace(texts_[n], static_cast<int32_t>(n));
            }
        }
        // The index stored is the list's size before add() appends, so it names the very place the
        // text is about to take.
        const auto [at, added] = index_.try_emplace(text, static_cast<int32_t>(texts_.size()));
        return added ? add(text) : at->second;
    }
    const std::vector<std::string_view>& texts() const { return texts_; }

  private:
    static constexpr std::size_t kListed = 16;

    int32_t add(std::string_view text) {
        texts_.push_back(text);
        return static_cast<int32_t>(texts_.size() - 1);
    }

    std::vector<std::string_view> texts_;
    std::unordered_map<std::string_view, int32_t> index_;
};

}  // namespace

std::vector<int32_t> CollatedOrder(int32_t first, int32_t last,
                                   const std::function<std::string_view(int32_t)>& textOf,
                                   const Collator& collator, LetterCase letterCase) {
    const std::vector<std::string_view> texts = TextsOf(first, last, textOf);
    std::vector<int32_t> order = CollationKeys(collator, texts, letterCase).order();
    for (int32_t& item : order) {
        // Places count from 0, items from first: with first = 5, places 2, 0, 1 become items 7, 5,
        // 6.
        item += first;
    }
    return order;
}

std::vector<int32_t> CollationRanks(int32_t first, int32_t last,
                                    const std::function<std::string_view(int32_t)>& textOf,
                                    const Collator& collator) {
    DistinctTexts distinct;
    std::vector<int32_t> indexOf;
    indexOf.reserve(static_cast<std::size_t>(std::max(last - first + 1, 0)));
    for (int32_t k = first; k <= last; ++k) {
        indexOf.push_back(distinct.indexOf(textOf(k)));
    }
    const CollationKeys keys(collator, distinct.texts(), LetterCase::AsGiven);
    const std::vector<int32_t> order = keys.order();
    std::vector<int32_t> rankOf(order.size());
    int32_t rank = 0;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const auto text = static_cast<std::size_t>(order[n]);
        // The rank rises only where neighbours in the order differ: for "b", "a", "A", where the
        // last two compare equal, the order 1, 2, 0 gives ranks 1, 0, 0.
        if (n > 0 && keys.compare(static_cast<std::size_t>(order[n - 1]), text) != 0) {
            ++rank;
        }
        rankOf[text] = rank;
    }
    std::vector<int32_t> ranks;
    ranks.reserve(indexOf.size());
    for (const int32_t index : indexOf) {
        ranks.push_back(rankOf[static_cast<std::size_t>(index)]);
    }
    return ranks;
}

}  // namespace mirquet
