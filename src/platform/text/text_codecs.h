// The one UTF-8 decoder and the one UTF-16 encoder of the program, and what is built on them.
// The program holds text as bytes. Where bytes meet a reader or the locale, bytes that are
// well-formed UTF-8 read as UTF-8 and all others as Latin-1, so that two different texts never
// read as the same one. Text decoded from a UTF-16 file is held in UTF-8 in which unpaired
// surrogates keep their three-byte form, so that any UTF-16 file survives a round trip.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace mirquet {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One character read from UTF-8 text.
struct Utf8Character {
    char32_t codePoint = kReplacementCharacter;
    std::size_t length = 1;   // bytes taken
    bool wellFormed = false;  // strict UTF-8: no overlong form, no surrogate, at most U+10FFFF
};

// Decodes the character at the byte position. A lead byte with all its continuation bytes
// gives its code point, surrogates and overlong forms included (wellFormed tells them apart);
// any other byte gives U+FFFD and a length of 1.
Utf8Character DecodeUtf8(std::string_view text, std::size_t position);

// True when each of the eight bytes at the pointer is a printable ASCII character, space to "~":
// a test of eight bytes at once for the loops over long texts.
inline bool EightPrintableAscii(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    const std::uint64_t below = (word - kOnes * 0x20) & ~word;  // a byte under 0x20
    const std::uint64_t erased = word ^ (kOnes * 0x7F);         // a byte 0x7F becomes 0
    const std::uint64_t deleted = (erased - kOnes) & ~erased;   // ... and shows here
    return ((word | below | deleted) & kHighs) == 0;
}

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Appends the code point to UTF-8 text; surrogate code points are written in the same
// three-byte form as other code points.
void AppendUtf8(std::string& out, char32_t codePoint);

// The bytes read as Latin-1, in UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

// The UTF-8 text in UTF-16, as DecodeUtf8 reads it (three-byte surrogates stay unpaired units).
std::u16string Utf8ToUtf16(std::string_view text);

// Appends the count UTF-16 code units that unitAt(0) to unitAt(count - 1) give, in UTF-8: each
// pair of surrogates as its code point, an unpaired surrogate in its own three-byte form, so
// that any UTF-16 text survives the way back through Utf8ToUtf16.
template <typename UnitAt>
void AppendUtf16AsUtf8(std::string& out, std::size_t count, UnitAt unitAt) {
    const auto isHigh = [](char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto isLow = [](char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    for (std::size_t k = 0; k < count; ++k) {
        const char32_t unit = unitAt(k);
        if (isHigh(unit) && k + 1 < count && isLow(unitAt(k + 1))) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10U) + (unitAt(k + 1) - 0xDC00));
            ++k;
        } else {
            AppendUtf8(out, unit);
        }
    }
}

// The UTF-16 text in UTF-8, as AppendUtf16AsUtf8 writes it.
std::string Utf16ToUtf8(std::u16string_view units);

// The number of UTF-16 code units that the UTF-8 text takes.
std::size_t Utf16Length(std::string_view text);

// The text for the platform's wide-character services: its UTF-16 form where it is valid
// UTF-8, else its bytes read as Latin-1.
std::u16string ToUtf16(std::string_view bytes);

// Calls onLine with each line of the text, split at every CR and LF, and onBreak with each of
// those characters, in their order: the pieces of a text shown line by line.
template <typename OnLine, typename OnBreak>
void ForEachLine(std::string_view bytes, OnLine onLine, OnBreak onBreak) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        onLine(bytes.substr(start, end - start));
        if (end == bytes.size()) {
            return;
        }
        onBreak(bytes[end]);
        start = end + 1;
    }
}

// The text as UTF-8 for a reader: each line (split at CR or LF) kept where it is valid UTF-8,
// else read as Latin-1.
std::string DisplayText(std::string_view bytes);

}  // namespace mirquet
