// The sections that the file manager rewrites on its own as it is used: histories, the panels'
// state and window positions. Two copies always differ in them, so the merge never lets them
// conflict: where both sides changed one, it merges key by key, and ours holds each key that both
// changed.
#pragma once

#include <string_view>

namespace mirquet {

// True for a volatile section, by its upper-cased name: a name ending in "HISTORY"; SEARCHIN,
// SEARCHNAME, SEARCHTEXT, SELECTION, RENAMETEMPLATES, RENAMESEARCHFIND, RENAMESEARCHREPLACE;
// LEFT, RIGHT, LEFTTABS, RIGHTTABS; ALLRESOLUTIONS; and a screen size such as
// "1920X1080 (8X16)" (width x height, optionally followed by a space and the font size in
// brackets).
bool IsVolatileSection(std::string_view upperName);

}  // namespace mirquet
