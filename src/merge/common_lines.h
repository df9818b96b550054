// What two copies of a file that were never merged hold alike: the lines they share in the same
// order. It stands as the base of their first merge, so that an entry or setting that both hold
// alike is no change on either side, and only what they hold differently meets in the merge:
// a hotlist entry that one copy moved to another folder conflicts alone, not the whole hotlist.
#pragma once

#include <string>
#include <string_view>

namespace mirquet {

// The lines that both files hold, in their order, as a file in their form; empty where their
// forms (encoding and line ends) differ, as their lines are then not compared.
std::string CommonLines(std::string_view a, std::string_view b);

}  // namespace mirquet
