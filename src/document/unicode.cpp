/*
 * Converts between raw bytes, UTF-8 and UTF-16, falling back to Latin-1 where the bytes are not
 * valid UTF-8. One function measures and checks the sequence at a position; validation steps
 * through the text by its results, and the decoder relies on a text that has passed. The fallback
 * covers the whole text for UTF-16 but is chosen line by line for display.
 */
#include "document/unicode.h"

#include <algorithm>
#include <cstddef>

namespace mirquet {
namespace {

unsigned char Byte(std::string_view bytes, std::size_t i) {
    // Plain char may be signed, and a byte such as 0xE9 would then widen to a negative value and
    // spoil the masks and comparisons.
    return static_cast<unsigned char>(bytes[i]);
}

bool IsContinuation(std::string_view bytes, std::size_t i) {
    // The bounds test lets a sequence cut off by the end of the text count as invalid without
    // reading past it.
    return i < bytes.size() && (Byte(bytes, i) & 0xC0U) == 0x80U;
}

// Length of the valid UTF-8 sequence at position i, or 0 when none starts there.
std::size_t ValidSequenceLength(std::string_view bytes, std::size_t i) {
    const unsigned lead = Byte(bytes, i);
    if (lead < 0x80U) {
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    char32_t cp = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2, min = 0x80, cp = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3, min = 0x800, cp = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4, min = 0x10000, cp = lead & 0x07U;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(bytes, i + k)) {
            return 0;
        }
        cp = (cp << 6U) | (Byte(bytes, i + k) & 0x3FU);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // The minimum for each length rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
    return (cp < min || cp > 0x10FFFF || surrogate) ? 0 : length;
}

char32_t DecodeValid(std::string_view bytes, std::size_t i, std::size_t length) {
    // Indexed by sequence length, so that only the payload bits of the lead byte remain; entry 0
    // is never a valid length.
    static constexpr unsigned kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t cp = Byte(bytes, i) & kLeadMask[length];
    for (std::size_t k = 1; k < length; ++k) {
        cp = (cp << 6U) | (Byte(bytes, i + k) & 0x3FU);
    }
    return cp;
}

}  // namespace

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    // A Latin-1 byte takes at most two bytes in UTF-8, so the string does not grow again.
    out.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        AppendUtf8(out, Byte(bytes, i));
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = ValidSequenceLength(bytes, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::u16string ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    // One invalid sequence makes the whole text Latin-1, one unit per byte. ASCII reads the same
    // either way and skips the validation.
    if (ascii || !IsValidUtf8(bytes)) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            out.push_back(Byte(bytes, i));
        }
        return out;
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = ValidSequenceLength(bytes, i);
        const char32_t cp = DecodeValid(bytes, i, length);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give D83D and its lower ten bits
            // DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10U)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FFU)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += length;
    }
    return out;
}

std::string DisplayText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t start = 0;
    // Equality is allowed so that a text ending in a line break still passes through once more
    // with an empty last line and leaves by the break.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        const std::string_view line = bytes.substr(start, end - start);
        out += IsValidUtf8(line) ? std::string(line) : Latin1ToUtf8(line);
        if (end == bytes.size()) {
            break;
        }
        out.push_back(bytes[end]);
        start = end + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    const auto put = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        // For 0xE9 the two bytes are C3 and A9: the upper bits are 3, the lower six 0x29.
        put(0xC0U | (codePoint >> 6U));
        put(0x80U | (codePoint & 0x3FU));
    } else if (codePoint < 0x10000) {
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

}  // namespace mirquet
