// What two copies of a file that were never merged hold alike. It stands as the base of their
// first merge, so that an entry or setting that both hold alike is no change on either side, and
// only what they hold differently meets in the merge: a hotlist entry that one copy moved to
// another folder conflicts alone, not the whole hotlist. It is read by the merge's own rules, so
// that a line held in one section of one copy and in another section of the other is held by
// neither, and a setting that one copy alone holds is added, never removed.
#pragma once

#include <string>
#include <string_view>

namespace mirquet {

// The base of a first merge of copy a with copy b, as a file in a's form (encoding and line
// ends; a's own bytes for its 8-bit lines). The lines are compared as their decoded text, each
// file split by its own line ends. It holds the lines above the first section that both hold,
// in a's order; then, in a's order, each section that both hold (matched by name in any letter
// case, a repeated name by its occurrence), with a's header and the lines of its body that both
// hold in the same order. In a menu or a numbered list both hold, the entries are compared
// without their numbers: by caption, or whole where they have none; an entry that both hold
// keeps the fields that both hold alike, so that fields they hold differently conflict, and the
// entries are numbered anew, so that the base reads as the same kind of section. A section that
// only one copy holds is left out, and a file with no section in common gives an empty base, unless
// neither copy holds a section: the lines both hold then.
std::string CommonLines(std::string_view a, std::string_view b);

}  // namespace mirquet
