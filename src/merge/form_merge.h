// The file form (encoding and line ends) merged like a setting: ours' form unless only theirs
// changed it. When the three files do not share one way of holding text (8-bit text against
// Unicode), the 8-bit ones are read in their code page: the one given, or the system's ANSI code
// page on Windows, or else the one of the Windows code pages (or UTF-8) that makes the most of
// their lines agree with the Unicode versions, when every code page that does so reads them
// alike. An 8-bit result gets its lines' own bytes back. Where no code page is certain, the
// lines are read as Latin-1 only to compare them; the result keeps ours' form, and what it
// cannot hold (the other versions' lines) is left out where the merge marks ours' lines.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "merge/merge_options.h"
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

// A version's text as the merge reads it: the file's own bytes where they are its text (8-bit
// text, UTF-8 after its byte order mark), else the text decoded from UTF-16.
struct VersionText {
    FileForm form;
    std::string_view bytes;              // the text in the file's bytes, which outlive it
    std::optional<std::string> decoded;  // a UTF-16 file's text, as UTF-8

    std::string_view text() const { return decoded ? std::string_view(*decoded) : bytes; }
};

// The form of the file's bytes and its text, read as DecodeFile reads it, without a copy of the
// bytes where they are the text.
VersionText ReadVersion(std::string_view bytes);

// The three files decoded into one way of holding text.
struct HeldFiles {
    // Base, ours and theirs: views of the files' bytes, or of the texts made from them.
    std::array<std::string_view, 3> texts;
    std::deque<std::string> made;  // the texts made, which stay in place when the files move
    std::array<FileForm, 3> forms;
    FileForm merged;  // the form of the result
    // For 8-bit lines read as Latin-1: their own bytes, by the text they were read as.
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> eightBitOf;
    bool mixed = false;  // the 8-bit files were read into Unicode text
    // The code page the 8-bit files were read in (65001 for UTF-8), or 0 when none was needed
    // or none was certain.
    int codePage = 0;
    // Lines that the result's form cannot hold, as no code page is certain; and the note that
    // says so, naming the 8-bit files.
    std::unordered_set<std::string, TextHash, std::equal_to<>> unwritable;
    std::string uncertainNote;
    bool formForced = false;  // the result keeps ours' form where it would have taken theirs'
};

// The code page of UTF-8, which 8-bit files may hold too.
inline constexpr int kUtf8CodePage = 65001;

// The form of the result: ours' unless ours kept base's form and theirs changed it.
FileForm MergedForm(const FileForm& base, const FileForm& ours, const FileForm& theirs);

// The three files in one way of holding text, in the 8-bit files' code page when the user gave
// it. A result for one side's copy takes that side's form where the result can hold every line
// in it.
HeldFiles HoldTogether(std::array<VersionText, 3> files, const MergeOptions& options);

struct EncodedResult {
    std::string bytes;
    std::optional<std::string> note;
};

// The merged lines as the bytes of a file in the merged form.
EncodedResult EncodeMerged(const VersionLines& lines, const HeldFiles& held);

}  // namespace mirquet
