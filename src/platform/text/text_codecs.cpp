/*
 * Converts text between UTF-8, UTF-16 and Latin-1. UTF-8 is read through DecodeUtf8, and its
 * callers' loops step on by the length it returns, which is at least 1, so they end on malformed
 * input too. Decoding is lenient, so that unpaired surrogates pass both ways, while IsValidUtf8 is
 * strict and settles in ToUtf16 and DisplayText whether bytes are read as UTF-8 or as Latin-1.
 */
#include "platform/text/text_codecs.h"

#include <algorithm>

namespace mirquet {
namespace {

unsigned Byte(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

bool IsSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

// Calls put with each UTF-16 code unit of the code point.
template <typename Put>
void ForEachUtf16Unit(char32_t codePoint, Put put) {
    // For U+1F600 the offset is 0xF600: its upper bits, 0x3D, give the unit D83D and its low ten
    // bits, 0x200, give DE00.
    if (codePoint >= 0x10000) {
        put(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10U)));
        put(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FFU)));
    } else {
        put(static_cast<char16_t>(codePoint));
    }
}

}  // namespace

// The position must lie inside the text. The lead byte gives the top bits and each further byte
// adds six: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
Utf8Character DecodeUtf8(std::string_view text, std::size_t position) {
    const unsigned lead = Byte(text, position);
    if (lead < 0x80U) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t smallest = 0;
    char32_t codePoint = 0;
    // The smallest code point that needs each length exposes overlong forms: C0 80 decodes to 0
    // with length 2, but 0 is below 0x80, so it is not well-formed.
    if (lead >= 0xC0U && lead < 0xE0U) {
        length = 2, smallest = 0x80, codePoint = lead & 0x1FU;
    } else if (lead >= 0xE0U && lead < 0xF0U) {
        length = 3, smallest = 0x800, codePoint = lead & 0x0FU;
    } else if (lead >= 0xF0U && lead < 0xF8U) {
        length = 4, smallest = 0x10000, codePoint = lead & 0x07U;
    } else {
        return {};
    }
    if (position + length > text.size()) {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned next = Byte(text, position + k);
        // On a failure only the lead byte is taken, so the byte that broke the sequence is decoded
        // afresh: E2 41 reads as U+FFFD and then "A".
        if ((next & 0xC0U) != 0x80U) {
            return {};
        }
        codePoint = (codePoint << 6U) | (next & 0x3FU);
    }
    // Four bytes can spell values up to 0x1FFFFF, but a surrogate pair reaches no further than
    // 0x10FFFF.
    if (codePoint > 0x10FFFF) {
        return {};
    }
    return {codePoint, length, codePoint >= smallest && !IsSurrogate(codePoint)};
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Character c = DecodeUtf8(bytes, i);
        if (!c.wellFormed) {
            return false;
        }
        i += c.length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    const auto put = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0U | (codePoint >> 6U));
        put(0x80U | (codePoint & 0x3FU));
    } else if (codePoint < 0x10000) {
        // Surrogates take this branch too: 0xD800 becomes ED A0 80, which DecodeUtf8 turns back
        // into 0xD800.
        put(0xE0U | (codePoint >> 12U));
        put(0x80U | ((codePoint >> 6U) & 0x3FU));
        put(0x80U | (codePoint & 0x3FU));
    } else {
        put(0xF0U | (codePoint >> 18U));
        put(0x80U | ((codePoint >> 12U) & 0x3FU));
        put(0x80U | ((codePoint >> 6U) & 0x3FU));
        put(0x80U | (codePoint & 0x3FU));
    }
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    // A Latin-1 byte takes at most two bytes in UTF-8 (E9 becomes C3 A9), so the text never
    // outgrows this.
    out.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        AppendUtf8(out, Byte(bytes, i));
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = DecodeUtf8(text, i);
        ForEachUtf16Unit(c.codePoint, [&out](char16_t unit) { out.push_back(unit); });
        i += c.length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    AppendUtf16AsUtf8(out, units.size(), [units](std::size_t k) -> char32_t { return units[k]; });
    return out;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = DecodeUtf8(text, i);
        // Splitting code points just as Utf8ToUtf16 does keeps this count equal to the size of its
        // result, without building the string.
        ForEachUtf16Unit(c.codePoint, [&units](char16_t) { ++units; });
        i += c.length;
    }
    return units;
}

std::u16string ToUtf16(std::string_view bytes) {
    // ASCII reads the same either way, so it skips validation and decoding and takes the plain
    // copy below.
    if (!IsAscii(bytes) && IsValidUtf8(bytes)) {
        return Utf8ToUtf16(bytes);
    }
    std::u16string latin1;
    latin1.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        latin1.push_back(static_cast<char16_t>(Byte(bytes, i)));
    }
    return latin1;
}

std::string DisplayText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    ForEachLine(
        bytes,
        [&out](std::string_view line) {
            // Each line is judged alone, so a Latin-1 line does not change how the UTF-8 lines
            // around it are read.
            out += IsValidUtf8(line) ? std::string(line) : Latin1ToUtf8(line);
        },
        [&out](char lineBreak) { out.push_back(lineBreak); });
    return out;
}

}  // namespace mirquet
