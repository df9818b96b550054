// Unicode helpers for the places where the program's bytes meet readers and the locale: the
// comparison of texts and the display of lines and paths. Bytes that are valid UTF-8 are read
// as UTF-8, all others as Latin-1, so that two different texts never read as the same one.
#pragma once

#include <string>
#include <string_view>

namespace mirquet {

// True when the bytes are well-formed UTF-8 (no surrogates, no overlong forms).
bool IsValidUtf8(std::string_view bytes);

// The bytes read as Latin-1, in UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

// The text as UTF-16: decoded as UTF-8 where it is valid UTF-8, else as Latin-1.
std::u16string ToUtf16(std::string_view bytes);

// The text as UTF-8 for a reader: each line (split at CR or LF) kept where it is valid UTF-8,
// else read as Latin-1.
std::string DisplayText(std::string_view bytes);

// Appends the code point to UTF-8 text; surrogate code points are written in the same
// three-byte form as other code points, so that unpaired UTF-16 units survive a round trip.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace mirquet
