/*
 * Converts between the bytes of a file and the text the program works on. DecodeFile tells the
 * form by the byte order mark and removes the mark; EncodeFile puts it back in front of the
 * encoded text. Only UTF-16 content is transcoded, to UTF-8 and back; in the other forms the bytes
 * pass unchanged. CharacterCount and CharacterLength measure by the form as well, so the form
 * found on reading has to be kept with the text.
 */
#include "document/file_forms.h"

#include "document/unicode.h"

namespace mirquet {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr char32_t kReplacement = 0xFFFD;

unsigned Byte(std::string_view bytes, std::size_t i) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // spoil the shifts and comparisons.
    return static_cast<unsigned char>(bytes[i]);
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::string DecodeUtf16Le(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [&bytes](std::size_t k) -> char32_t {
        return Byte(bytes, 2 * k) | (Byte(bytes, 2 * k + 1) << 8U);
    };
    for (std::size_t k = 0; k < units; ++k) {
        const char32_t unit = unitAt(k);
        // Joins a surrogate pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A
        // surrogate without its partner is passed on as it is, for NextCodePoint to read back.
        if (IsHighSurrogate(unit) && k + 1 < units && IsLowSurrogate(unitAt(k + 1))) {
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10U) + (unitAt(k + 1) - 0xDC00));
            ++k;
        } else {
            AppendUtf8(text, unit);
        }
    }
    // An odd byte at the end is half a unit and becomes one U+FFFD.
    if (bytes.size() % 2 != 0) {
        AppendUtf8(text, kReplacement);
    }
    return text;
}

// Reads one code point of the decoded text, surrogates in three-byte form included; a byte that
// starts no such sequence reads as U+FFFD. Returns the code point and its length in bytes.
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view text, std::size_t i) {
    const unsigned lead = Byte(text, i);
    std::size_t length = 1;
    char32_t cp = lead;
    if (lead >= 0xF0U && lead < 0xF8U) {
        length = 4, cp = lead & 0x07U;
    } else if (lead >= 0xE0U) {
        length = 3, cp = lead & 0x0FU;
    } else if (lead >= 0xC0U) {
        length = 2, cp = lead & 0x1FU;
    } else if (lead >= 0x80U) {
        return {kReplacement, 1};
    }
    // Leads from 0xF8 up took the three-byte branch above and are refused here, as is a sequence
    // cut off by the end of the text. Length 1 on failure keeps the callers' loops moving forward.
    if (lead >= 0xF8U || i + length > text.size()) {
        return {kReplacement, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((Byte(text, i + k) & 0xC0U) != 0x80U) {
            return {kReplacement, 1};
        }
        // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6U) | (Byte(text, i + k) & 0x3FU);
    }
    return {cp, length};
}

void AppendUnit(std::string& out, char32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFFU));
    out.push_back(static_cast<char>((unit >> 8U) & 0xFFU));
}

std::string EncodeUtf16Le(std::string_view text) {
    std::string bytes;
    // Enough for any text: one byte yields at most one two-byte unit, and a four-byte sequence
    // yields two.
    bytes.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, length] = NextCodePoint(text, i);
        if (cp >= 0x10000) {
            // Splits a code point into its pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits
            // give 0xD83D and lower ten bits 0xDE00.
            AppendUnit(bytes, 0xD800 + ((cp - 0x10000) >> 10U));
            AppendUnit(bytes, 0xDC00 + ((cp - 0x10000) & 0x3FFU));
        } else {
            AppendUnit(bytes, cp);
        }
        i += length;
    }
    return bytes;
}

}  // namespace

DecodedFile DecodeFile(std::string bytes) {
    const std::string_view view = bytes;
    if (view.starts_with(kUtf16LeBom)) {
        return {FileForm::Utf16Le, DecodeUtf16Le(view.substr(kUtf16LeBom.size()))};
    }
    if (view.starts_with(kUtf8Bom)) {
        // The erase changes the bytes that view refers to, so view must not be used after it.
        bytes.erase(0, kUtf8Bom.size());
        return {FileForm::Utf8Bom, std::move(bytes)};
    }
    return {FileForm::Plain, std::move(bytes)};
}

std::string EncodeFile(std::string_view text, FileForm form) {
    return std::string(ByteOrderMark(form)) + EncodeText(text, form);
}

std::string_view ByteOrderMark(FileForm form) {
    switch (form) {
        case FileForm::Utf16Le:
            return kUtf16LeBom;
        case FileForm::Utf8Bom:
            return kUtf8Bom;
        case FileForm::Plain:
            break;
    }
    return {};
}

// Adds no mark, so a text encoded in pieces needs ByteOrderMark written once before the first.
std::string EncodeText(std::string_view text, FileForm form) {
    return form == FileForm::Utf16Le ? EncodeUtf16Le(text) : std::string(text);
}

std::size_t CharacterCount(std::string_view text, FileForm form) {
    if (form != FileForm::Utf16Le) {
        return text.size();
    }
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, length] = NextCodePoint(text, i);
        // Counts UTF-16 units, so a code point beyond 0xFFFF counts as two.
        units += cp >= 0x10000 ? 2 : 1;
        i += length;
    }
    return units;
}

std::size_t CharacterLength(std::string_view text, FileForm form) {
    if (text.empty()) {
        return 0;
    }
    // The length is in bytes of the decoded text, not of the file; outside UTF-16 each byte is a
    // character.
    return form == FileForm::Utf16Le ? NextCodePoint(text, 0).second : 1;
}

}  // namespace mirquet
