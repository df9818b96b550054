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

// The base of a first merge of copy a with copy b, in a's form (encoding and line ends; a's own
// bytes for its 8-bit lines). Where one copy is 8-bit and the other Unicode, the 8-bit one is read
// in its code page as the merge finds it (codePage when it is given), so that their lines compare
// as text, and the base is UTF-8 text; where no code page is certain, each is compared as it is.
// The base holds the lines above the first section that both hold, in a's order; then, in a's
// order, each section that both hold (matched by name in any letter case, a repeated name by its
// occurrence), with a's header and the lines of its body that both hold in the same order. In a
// menu or a numbered list that both hold, the entries are matched as the merge matches them,
// whatever their numbers, and in a submenu of the same name only; an entry that both hold keeps
// the fields that both hold alike, so that fields they hold differently conflict, and the entries
// are numbered anew, so that the base reads as the same kind of section. A section that only one
// copy holds is left out, and copies with no section in common give an empty base.
std::string CommonLines(std::string_view a, std::string_view b, int codePage = 0);

}  // namespace mirquet
