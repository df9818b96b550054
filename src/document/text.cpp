#include "document/text.h"

#include <algorithm>

namespace mirquet {

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = UpperCaseLetter(c);
    }
    return upper;
}

bool StartsWithUpper(std::string_view text, std::string_view upperPrefix) {
    if (text.size() < upperPrefix.size()) {
        return false;
    }
    return std::equal(upperPrefix.begin(), upperPrefix.end(), text.begin(),
                      [](char want, char c) { return want == UpperCaseLetter(c); });
}

}  // namespace mirquet
