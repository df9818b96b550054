#include "convert/collated_order.h"

#include <algorithm>
#include <map>
#include <string>

namespace mirquet {

std::vector<int32_t> CollatedOrder(int32_t first, int32_t last,
                                   const std::function<std::string_view(int32_t)>& textOf,
                                   const Collator& collator) {
    CollationTexts texts;
    std::vector<int32_t> order;
    for (int32_t k = first; k <= last; ++k) {
        texts.add(textOf(k));
        order.push_back(k);
    }
    const auto textAt = [&texts, first](int32_t k) {
        return texts[static_cast<std::size_t>(k - first)];
    };
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return collator.compare(textAt(a), textAt(b)) < 0;
    });
    return order;
}

std::vector<int32_t> CollationRanks(int32_t first, int32_t last,
                                    const std::function<std::string_view(int32_t)>& textOf,
                                    const Collator& collator) {
    std::map<std::string_view, int32_t> rankOf;  // each distinct text, by its bytes
    for (int32_t k = first; k <= last; ++k) {
        rankOf.emplace(textOf(k), 0);
    }
    std::vector<std::string_view> distinct;
    for (const auto& [text, rank] : rankOf) {
        distinct.push_back(text);
    }
    const auto order = CollatedOrder(
        0, static_cast<int32_t>(distinct.size()) - 1,
        [&distinct](int32_t k) { return distinct[static_cast<std::size_t>(k)]; }, collator);
    int32_t rank = 0;
    std::string_view previous;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const std::string_view text = distinct[static_cast<std::size_t>(order[n])];
        if (n > 0 && Compare(collator, previous, text) != 0) {
            ++rank;
        }
        rankOf[text] = rank;
        previous = text;
    }
    std::vector<int32_t> ranks;
    for (int32_t k = first; k <= last; ++k) {
        ranks.push_back(rankOf[textOf(k)]);
    }
    return ranks;
}

}  // namespace mirquet
