// Three versions of one generated Wincmd.ini for the merge benchmark: a base as the file
// manager writes it (menu items in number order) and two copies, each with its own few hundred
// edits of the kinds users make: menu items inserted, deleted and moved (the menus renumbered
// as the file manager does), settings changed and added.
#pragma once

#include <string>

namespace mirquet::bench {

struct EditedVersions {
    std::string base;
    std::string ours;
    std::string theirs;
};

// The base has about the given number of lines; each side gets the given number of edits.
EditedVersions MakeEditedVersions(int lines, int editsPerSide);

}  // namespace mirquet::bench
