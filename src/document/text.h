// Small byte-string helpers shared by every procedure that trims, upper-cases or searches lines.
// Only the space character counts as white space and only a to z change case, so that the
// program treats the bytes of any code page alike.
#pragma once

#include <string>
#include <string_view>

namespace mirquet {

// The text with spaces (code 32 only) removed at its start.
std::string_view TrimLeft(std::string_view text);

// The text with spaces (code 32 only) removed at its end.
std::string_view TrimRight(std::string_view text);

// The text with spaces (code 32 only) removed at both ends.
std::string_view Trim(std::string_view text);

// The text with a to z changed to A to Z; every other byte stays.
std::string UpperCase(std::string_view text);

// True when the text, upper-cased, begins with the given upper-case prefix.
bool StartsWithUpper(std::string_view text, std::string_view upperPrefix);

// True for a blank line (empty or spaces only) and for a comment line (";" as its first
// character after leading spaces).
bool IsBlankOrCommentText(std::string_view line);

}  // namespace mirquet
