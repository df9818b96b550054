// The forms in which the file manager stores its text files: 8-bit text in the system's code
// page, the same behind a UTF-8 byte order mark, or UTF-16 LE behind its byte order mark.
// Every file is held in memory as 8-bit text (UTF-16 decoded to UTF-8), so that everything
// above the file layer works on lines of bytes alike, and is written back in its own form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mirquet {

enum class FileForm { Plain, Utf8Bom, Utf16Le };

struct DecodedFile {
    FileForm form = FileForm::Plain;
    std::string text;  // without the byte order mark; UTF-8 for a UTF-16 file
};

// Recognises the form by the file's first bytes and decodes it. A UTF-16 file is decoded
// losslessly, unpaired surrogates included; only a stray odd last byte reads as U+FFFD.
DecodedFile DecodeFile(std::string bytes);

// The bytes of a file of the given form that holds the text.
std::string EncodeFile(std::string_view text, FileForm form);

// The byte order mark that begins a file of the form (empty for plain 8-bit text).
std::string_view ByteOrderMark(FileForm form);

// The bytes of the text within a file of the form, without the byte order mark.
std::string EncodeText(std::string_view text, FileForm form);

// The number of characters that the text occupies in a file of the given form: bytes for an
// 8-bit file, UTF-16 code units for a UTF-16 file.
std::size_t CharacterCount(std::string_view text, FileForm form);

// The byte length of the character at the start of the text: one byte in an 8-bit file, one
// whole code point in a decoded UTF-16 file.
std::size_t CharacterLength(std::string_view text, FileForm form);

}  // namespace mirquet
