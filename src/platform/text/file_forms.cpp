/*
 * Turns the bytes of a file into 8-bit text in memory together with its form, and text back into
 * bytes. DecodeFile picks the encoding by the byte order mark, drops the mark and reads the line
 * ends off the decoded text; EncodeFile puts the mark back before the bytes from EncodeText. Only
 * UTF-16 is converted: 8-bit text passes through byte for byte and is not checked to be UTF-8.
 */
#include "platform/text/file_forms.h"

#include "platform/text/text_codecs.h"

namespace mirquet {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

unsigned Byte(std::string_view bytes, std::size_t i) {
    // Where char is signed, a byte such as 0xFF would widen to a negative number; the cast keeps
    // it at 255, fit for shifting and combining.
    return static_cast<unsigned char>(bytes[i]);
}

std::string DecodeUtf16Le(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    // The low byte comes first, so the bytes AC 20 give the unit 0x20AC.
    AppendUtf16AsUtf8(text, bytes.size() / 2, [&bytes](std::size_t k) -> char32_t {
        return Byte(bytes, 2 * k) | (Byte(bytes, 2 * k + 1) << 8U);
    });
    // The halved count leaves out an odd last byte, which is marked here instead of being dropped
    // silently.
    if (bytes.size() % 2 != 0) {
        AppendUtf8(text, kReplacementCharacter);
    }
    return text;
}

std::string EncodeUtf16Le(std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<char>(unit & 0xFFU));
        bytes.push_back(static_cast<char>((unit >> 8U) & 0xFFU));
    }
    return bytes;
}

}  // namespace

DecodedFile DecodeFile(std::string bytes) {
    DecodedFile file;
    const std::string_view view = bytes;
    if (view.starts_with(kUtf16LeBom)) {
        file.form.encoding = Encoding::Utf16Le;
        file.text = DecodeUtf16Le(view.substr(kUtf16LeBom.size()));
    } else if (view.starts_with(kUtf8Bom)) {
        file.form.encoding = Encoding::Utf8Bom;
        // The view looks into these bytes, so it must not be used once they are erased or moved.
        bytes.erase(0, kUtf8Bom.size());
        file.text = std::move(bytes);
    } else {
        file.text = std::move(bytes);
    }
    // CR and LF are single code units in every form, so the decoded text tells the line ends.
    file.form.lineEnd = LineEndOf(file.text);
    return file;
}

LineEnd LineEndOf(std::string_view text) {
    const bool lf =
        text.find('\r') == std::string_view::npos && text.find('\n') != std::string_view::npos;
    return lf ? LineEnd::Lf : LineEnd::CrLf;
}

std::string EncodeFile(std::string_view text, Encoding encoding) {
    return std::string(ByteOrderMark(encoding)) + EncodeText(text, encoding);
}

std::string_view ByteOrderMark(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf16Le:
            return kUtf16LeBom;
        case Encoding::Utf8Bom:
            return kUtf8Bom;
        case Encoding::Plain:
            break;
    }
    return {};
}

std::string EncodeText(std::string_view text, Encoding encoding) {
    return encoding == Encoding::Utf16Le ? EncodeUtf16Le(text) : std::string(text);
}

std::string_view LineEndText(LineEnd lineEnd) {
    return lineEnd == LineEnd::Lf ? "\n" : "\r\n";
}

std::size_t CharacterCount(std::string_view text, Encoding encoding) {
    // A character above U+FFFF takes four bytes in memory: it counts as 4 in an 8-bit file and as
    // 2 in a UTF-16 one.
    return encoding == Encoding::Utf16Le ? Utf16Length(text) : text.size();
}

std::size_t CharacterLength(std::string_view text, Encoding encoding) {
    // DecodeUtf8 reads the byte at its position unchecked, so an empty text must not reach it.
    if (text.empty()) {
        return 0;
    }
    return encoding == Encoding::Utf16Le ? DecodeUtf8(text, 0).length : 1;
}

}  // namespace mirquet
