// Numbering menus anew after a user settled a merge's conflicts by hand: the file manager reads a
// menu by its numbers, so a gap or a number given twice would lose or mix up entries without a
// word. The file manager itself numbers every menu 1, 2, 3 ... when it saves.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mirquet {

struct Renumbered {
    std::string bytes;  // the file with its menus numbered anew, in its own form
    // Refused: the first line (counted from 1) that holds a conflict marker.
    std::optional<std::size_t> markerLine;
};

// Numbers the items of every menu and button bar 1, 2, 3 ... in the order in which their first
// lines stand, and sets each button bar's button count to its number of buttons; every other
// byte stays as it was, so a file numbered so already comes back unchanged. A file that still
// holds a conflict marker is refused.
Renumbered RenumberMenus(std::string_view bytes);

}  // namespace mirquet
