// Which item of one side continues which item of base. Item numbers say nothing, since the file
// manager renumbers a whole menu after every insert, delete or move; items are known by their
// lines instead.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "merge/ini_model.h"

namespace mirquet {

// For each item of the side, the index of the base item it continues, or nothing for an item
// the side added. Matched in turn: the same content in the same order (the longest common
// sequence), the same content elsewhere (a moved item), the same content apart from the
// caption (a renamed item), and a caption that occurs once on both sides (never a separator).
std::vector<std::optional<std::size_t>> MatchItems(const std::vector<Item>& base,
                                                   const std::vector<Item>& side);

}  // namespace mirquet
