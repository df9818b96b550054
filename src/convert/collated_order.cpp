#include "convert/collated_order.h"

#include <algorithm>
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

}  // namespace mirquet
