// The file form (encoding and line ends) merged like a setting: ours' form unless only theirs
// changed it. When the three files do not share one way of holding text (8-bit text against
// Unicode), the 8-bit ones are read as UTF-8 where they are valid UTF-8 and as Latin-1
// elsewhere, line by line, so that the lines compare; an 8-bit result then gets its lines' own
// bytes back, and falls back to UTF-8 with a byte order mark when it would have to hold a
// character that it cannot.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "merge/version_lines.h"
#include "platform/text/file_forms.h"

namespace mirquet {

// Hashes texts, so that a table keyed by strings is searched by views too.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// The three files decoded into one way of holding text.
struct HeldFiles {
    std::array<std::string, 3> texts;  // base, ours, theirs
    std::array<FileForm, 3> forms;
    FileForm merged;  // the form of the result
    // For 8-bit lines read as Latin-1: their own bytes, by the text they were read as.
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> eightBitOf;
    bool mixed = false;          // the 8-bit files were read into Unicode text
    bool eightBitUtf8 = false;   // an 8-bit file holds characters as UTF-8
    bool eightBitOther = false;  // an 8-bit file holds characters that are not UTF-8
};

// The form of the result: ours' unless ours kept base's form and theirs changed it.
FileForm MergedForm(const FileForm& base, const FileForm& ours, const FileForm& theirs);

HeldFiles HoldTogether(std::array<DecodedFile, 3> files);

struct EncodedResult {
    std::string bytes;
    std::optional<std::string> note;
};

// The merged lines as the bytes of a file in the merged form.
EncodedResult EncodeMerged(const Lines& lines, const HeldFiles& held);

}  // namespace mirquet
