// Small byte-string helpers shared by every procedure that trims, upper-cases or searches lines.
// Only the space character counts as white space and only a to z change case, so that the
// program treats the bytes of any code page alike. The trims and the letter test are defined
// here, in the header: every line of every command passes through them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mirquet {

// The text with spaces (code 32 only) removed at its start.
inline std::string_view TrimLeft(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') {
        ++first;
    }
    return text.substr(first);
}

// The text with spaces (code 32 only) removed at its end.
inline std::string_view TrimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    return text.substr(0, end);
}

// The text with spaces (code 32 only) removed at both ends.
inline std::string_view Trim(std::string_view text) {
    return TrimRight(TrimLeft(text));
}

// True for the digits 0 to 9.
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The byte with a to z changed to A to Z.
inline char UpperCaseLetter(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with a to z changed to A to Z; every other byte stays.
std::string UpperCase(std::string_view text);

// True when the text, upper-cased, begins with the given upper-case prefix.
inline bool StartsWithUpper(std::string_view text, std::string_view upperPrefix) {
    if (text.size() < upperPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < upperPrefix.size(); ++i) {
        if (UpperCaseLetter(text[i]) != upperPrefix[i]) {
            return false;
        }
    }
    return true;
}

// True for a blank line (empty or spaces only) and for a comment line (";" as its first
// character after leading spaces).
inline bool IsBlankOrCommentText(std::string_view line) {
    const std::string_view rest = TrimLeft(line);
    return rest.empty() || rest.front() == ';';
}

}  // namespace mirquet
