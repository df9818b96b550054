// Which item of one side continues which item of base. Item numbers say nothing, since the file
// manager renumbers a whole menu after every insert, delete or move; items are known by their
// lines instead.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "merge/ini_model.h"

namespace mirquet {

// Which base item each item of the side continues.
struct ItemMatches {
    std::vector<std::optional<std::size_t>> baseOf;  // nothing for an item the side added
    // True for an item known by its place alone: it shares no line with its base item.
    std::vector<bool> byPlaceAlone;
};

// Matched in turn: the same content in the same order (the longest common sequence), the same
// content elsewhere (a moved item), the same content apart from the caption (a renamed item), a
// caption that occurs once on both sides (never a separator); then, between two items that stay
// in base order on the side, the items there that share most of their lines, and a last item
// left on each side there with the same fields; last, anywhere, an item that shares more than
// half its lines with one base item alone.
ItemMatches MatchItems(const std::vector<Item>& base, const std::vector<Item>& side);

// The items of the side's section matched to those of the base section; in a menu with
// submenus, each submenu's end to the end of the submenu that its opener continues, as the items
// "--" are alike in their lines and one could be taken for the end of another.
ItemMatches MatchSectionItems(const SectionBody& base, const SectionBody& side);

// The number of lines (without item numbers) that the two items share.
std::size_t SharedLines(const Item& a, const Item& b);

// True when the items share at least half of the lines of the longer one.
bool MostlyAlike(const Item& a, const Item& b);

}  // namespace mirquet
