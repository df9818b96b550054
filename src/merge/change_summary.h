// What a sync changed in one copy, in the words a user reads it in: how many settings, hotlist
// entries, buttons and other menu entries were added, changed and removed, and which sections
// came and went.
#pragma once

#include <string>
#include <string_view>

namespace mirquet {

// "3 hotlist entries added, 1 setting changed" for the copy as it was before and after, both as
// a file's bytes; "no change" where the bytes are the same. The volatile sections are counted
// only when countVolatile is set, as a sync leaves them to each copy otherwise.
std::string ChangesInWords(std::string_view before, std::string_view after, bool countVolatile);

}  // namespace mirquet
