/*
 * Judges a section by its upper-cased name alone: by its ending, by exact match with a fixed list,
 * or by the shape of a screen size, which is consumed piece by piece from the front.
 */
#include "merge/volatile_sections.h"

#include <algorithm>
#include <iterator>

namespace mirquet {
namespace {

constexpr std::string_view kVolatileNames[] = {
    "SEARCHIN",        "SEARCHNAME",       "SEARCHTEXT",          "SELECTION",
    "RENAMETEMPLATES", "RENAMESEARCHFIND", "RENAMESEARCHREPLACE", "LEFT",
    "RIGHT",           "LEFTTABS",         "RIGHTTABS",           "ALLRESOLUTIONS"};

// Takes digits, then "X", then digits from the front of the text; false when they are not there.
bool TakeSize(std::string_view& text) {
    const auto takeDigits = [&text] {
        // When only digits remain the search gives npos, which the minimum turns into the text's
        // length: "1080" is taken whole.
        const auto end = std::min(text.find_first_not_of("0123456789"), text.size());
        text.remove_prefix(end);
        return end > 0;
    };
    if (!takeDigits() || !text.starts_with('X')) {
        return false;
    }
    text.remove_prefix(1);
    return takeDigits();
}

bool IsScreenSize(std::string_view name) {
    if (!TakeSize(name)) {
        return false;
    }
    if (name.empty()) {
        return true;
    }
    if (!name.starts_with(" (") || !name.ends_with(')')) {
        return false;
    }
    // Both tests passed, so at least three characters are there and the length cannot wrap: "
    // (8X16)" has 7, and 4 from index 2 give "8X16".
    name = name.substr(2, name.size() - 3);
    return TakeSize(name) && name.empty();
}

}  // namespace

bool IsVolatileSection(std::string_view upperName) {
    return upperName.ends_with("HISTORY") ||
           std::find(std::begin(kVolatileNames), std::end(kVolatileNames), upperName) !=
               std::end(kVolatileNames) ||
           IsScreenSize(upperName);
}

}  // namespace mirquet
