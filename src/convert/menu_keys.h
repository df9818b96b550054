// Menu entry keys: the entries of a menu section carry an item number inside their keys
// (menu12, cmd12 and path12 all belong to item 12). GetAlphaNumeric splits every body line of
// one menu section into its key prefix and its item number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/session.h"

namespace mirquet {

// Splits each body line of the menu section into ItemKey and ItemNumber; a kept line that the
// file manager ignores gets an empty key and number 0 (ignored_lines.h). Afterwards ErrorFlag
// is 0, or 1 when a line could not be split and the fault was reported.
void GetAlphaNumeric(WorkSession& session, int32_t section);

// Where one menu line splits: its key prefix runs up to and including the last letter before
// the first "=", and its number text stands between the prefix and that "=".
struct MenuKeySplit {
    std::size_t keyLength;
    std::size_t equals;
};

// The split of the line, or nothing when it holds no "=" or the last letter left of the "="
// stands in column 1 or nowhere.
std::optional<MenuKeySplit> SplitMenuKey(std::string_view line);

// The item number in the text between key and "=": optional spaces, an optional sign, one or
// more digits, optional spaces, within the signed 32-bit range. Nothing for any other text.
std::optional<int32_t> ParseItemNumber(std::string_view text);

}  // namespace mirquet
