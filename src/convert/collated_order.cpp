#include "convert/collated_order.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "convert/collation_keys.h"

namespace mirquet {
namespace {

std::vector<std::string_view> TextsOf(int32_t first, int32_t last,
                                      const std::function<std::string_view(int32_t)>& textOf) {
    std::vector<std::string_view> texts;
    texts.reserve(static_cast<std::size_t>(std::max(last - first + 1, 0)));
    for (int32_t k = first; k <= last; ++k) {
        texts.push_back(textOf(k));
    }
    return texts;
}

// The places 0 to count - 1, ordered by their keys; equal keys keep their order.
std::vector<int32_t> StableOrder(const CollationKeys& keys, std::size_t count) {
    std::vector<int32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int32_t a, int32_t b) {
        return keys.compare(static_cast<std::size_t>(a), static_cast<std::size_t>(b)) < 0;
    });
    return order;
}

}  // namespace

std::vector<int32_t> CollatedOrder(int32_t first, int32_t last,
                                   const std::function<std::string_view(int32_t)>& textOf,
                                   const Collator& collator) {
    return CollatedOrder(first, last, textOf, collator, LetterCase::AsGiven);
}

std::vector<int32_t> CollatedOrder(int32_t first, int32_t last,
                                   const std::function<std::string_view(int32_t)>& textOf,
                                   const Collator& collator, LetterCase letterCase) {
    const std::vector<std::string_view> texts = TextsOf(first, last, textOf);
    std::vector<int32_t> order =
        StableOrder(CollationKeys(collator, texts, letterCase), texts.size());
    for (int32_t& item : order) {
        item += first;
    }
    return order;
}

std::vector<int32_t> CollationRanks(int32_t first, int32_t last,
                                    const std::function<std::string_view(int32_t)>& textOf,
                                    const Collator& collator) {
    // Each distinct text once, by its bytes.
    std::vector<std::string_view> distinct;
    std::unordered_map<std::string_view, int32_t> distinctIndex;
    std::vector<int32_t> indexOf;
    for (int32_t k = first; k <= last; ++k) {
        const auto [at, added] =
            distinctIndex.try_emplace(textOf(k), static_cast<int32_t>(distinct.size()));
        if (added) {
            distinct.push_back(at->first);
        }
        indexOf.push_back(at->second);
    }
    const CollationKeys keys(collator, distinct, LetterCase::AsGiven);
    const std::vector<int32_t> order = StableOrder(keys, distinct.size());
    std::vector<int32_t> rankOf(distinct.size());
    int32_t rank = 0;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const auto text = static_cast<std::size_t>(order[n]);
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
