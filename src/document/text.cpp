/*
 * Trims by narrowing the caller's view, so a result lives only as long as the text behind it;
 * upper-casing alone makes a new string. The prefix and comment tests build on these without
 * changing their input.
 */
#include "document/text.h"

#include <algorithm>

namespace mirquet {

std::string_view TrimLeft(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimRight(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text) {
    return TrimRight(TrimLeft(text));
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

bool StartsWithUpper(std::string_view text, std::string_view upperPrefix) {
    // This must come before the comparison, which reads as many characters from the text as the
    // prefix has and would otherwise run past its end.
    if (text.size() < upperPrefix.size()) {
        return false;
    }
    return std::equal(upperPrefix.begin(), upperPrefix.end(), text.begin(), [](char want, char c) {
        return want == ((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
    });
}

bool IsBlankOrCommentText(std::string_view line) {
    const std::string_view rest = TrimLeft(line);
    return rest.empty() || rest.front() == ';';
}

}  // namespace mirquet
