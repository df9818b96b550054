// Stable sorting in the collator's case-insensitive order.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "convert/collation_keys.h"
#include "platform/collation/collator.h"

namespace mirquet {

// The items first to last, ordered by their texts read in the letter case given; equal texts
// keep their order.
std::vector<int32_t> CollatedOrder(int32_t first, int32_t last,
                                   const std::function<std::string_view(int32_t)>& textOf,
                                   const Collator& collator,
                                   LetterCase letterCase = LetterCase::AsGiven);

// For the items first to last, each text's place in the collator's order among the distinct
// texts: texts that compare equal share a rank, so that comparing ranks compares the texts.
// Cheap when the items share few texts, which are then compared only with each other.
std::vector<int32_t> CollationRanks(int32_t first, int32_t last,
                                    const std::function<std::string_view(int32_t)>& textOf,
                                    const Collator& collator);

}  // namespace mirquet
