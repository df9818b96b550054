// The forms in which the file manager's text files are stored. The encoding: 8-bit text in the
// system's code page, the same behind a UTF-8 byte order mark, or UTF-16 LE behind its byte
// order mark. The line ends: CR LF as the file manager writes them, or LF alone as version
// control often keeps them. Every file is held in memory as 8-bit text (UTF-16 decoded to
// UTF-8), so that everything above the file layer works on lines of bytes alike, and is
// written back in its own form.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace mirquet {

enum class Encoding { Plain, Utf8Bom, Utf16Le };

// Every encoding, for what must try each of them.
inline constexpr std::array kEncodings{Encoding::Plain, Encoding::Utf8Bom, Encoding::Utf16Le};

// CrLf: a line ends at CR or at CR LF, and an LF that does not follow a CR stays in the line;
// lines are written with CR LF. Lf: every LF ends a line, and lines are written with LF.
enum class LineEnd { CrLf, Lf };

struct FileForm {
    Encoding encoding = Encoding::Plain;
    LineEnd lineEnd = LineEnd::CrLf;

    bool operator==(const FileForm&) const = default;
};

struct DecodedFile {
    FileForm form;
    std::string text;  // without the byte order mark; UTF-8 for a UTF-16 file
};

// Recognises the form by the file's first bytes and its line ends, and decodes it. A UTF-16
// file is decoded losslessly, unpaired surrogates included; only a stray odd last byte reads
// as U+FFFD.
DecodedFile DecodeFile(std::string bytes);

// The line ends of a text: Lf when it holds no CR and at least one LF, else CrLf (an empty
// text included).
LineEnd LineEndOf(std::string_view text);

// The bytes of a file of the encoding that holds the text.
std::string EncodeFile(std::string_view text, Encoding encoding);

// The byte order mark that begins a file of the encoding (empty for plain 8-bit text).
std::string_view ByteOrderMark(Encoding encoding);

// The bytes of the text within a file of the encoding, without the byte order mark.
std::string EncodeText(std::string_view text, Encoding encoding);

// What ends each written line: CR LF or LF.
std::string_view LineEndText(LineEnd lineEnd);

// The number of characters that the text occupies in a file of the encoding: bytes for an
// 8-bit file, UTF-16 code units for a UTF-16 file.
std::size_t CharacterCount(std::string_view text, Encoding encoding);

// The byte length of the character at the start of the text: one byte in an 8-bit file, one
// whole code point in a decoded UTF-16 file.
std::size_t CharacterLength(std::string_view text, Encoding encoding);

}  // namespace mirquet
