#include "document/text.h"

namespace mirquet {

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = UpperCaseLetter(c);
    }
    return upper;
}

}  // namespace mirquet
