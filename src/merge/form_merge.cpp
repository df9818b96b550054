#include "merge/form_merge.h"

#include <algorithm>

#include "merge/ini_parser.h"
#include "platform/text/text_codecs.h"

namespace mirquet {
namespace {

bool IsUnicode(Encoding encoding) {
    return encoding != Encoding::Plain;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Reads an 8-bit text as Unicode text and remembers the bytes of each line that changed.
std::string ReadAsUnicode(const std::string& text, LineEnd lineEnd, HeldFiles& held) {
    std::string unicode = DisplayText(text);
    if (unicode == text) {
        held.eightBitUtf8 = held.eightBitUtf8 || !IsAscii(text);
        return unicode;
    }
    held.eightBitOther = true;
    const Lines original = SplitLines(text, lineEnd);
    const Lines read = SplitLines(unicode, lineEnd);
    for (std::size_t i = 0; i < original.size() && i < read.size(); ++i) {
        if (original[i].text != read[i].text) {
            held.eightBitOf.emplace(read[i].text, original[i].text);
        }
    }
    return unicode;
}

// The lines in 8-bit text, or nothing when one holds a character that 8-bit text cannot. Only
// 8-bit files that already hold their characters as UTF-8 (and none otherwise) show that the
// file manager reads them so; plain ASCII files say nothing of their code page.
std::optional<Lines> AsEightBit(Lines lines, const HeldFiles& held) {
    const bool heldAsUtf8 = held.eightBitUtf8 && !held.eightBitOther;
    for (Line& line : lines) {
        if (const auto found = held.eightBitOf.find(line.text); found != held.eightBitOf.end()) {
            line.text = found->second;
            if (line.numberAt != std::string::npos && !MarkNumberAgain(line)) {
                return std::nullopt;
            }
        } else if (!IsAscii(line.text) && !heldAsUtf8) {
            return std::nullopt;
        }
    }
    return lines;
}

}  // namespace

FileForm MergedForm(const FileForm& base, const FileForm& ours, const FileForm& theirs) {
    return ours == base && theirs != base ? theirs : ours;
}

HeldFiles HoldTogether(std::array<DecodedFile, 3> files) {
    HeldFiles held;
    for (std::size_t i = 0; i < files.size(); ++i) {
        held.forms[i] = files[i].form;
    }
    held.merged = MergedForm(held.forms[0], held.forms[1], held.forms[2]);
    const auto unicode = [](const DecodedFile& file) { return IsUnicode(file.form.encoding); };
    held.mixed = std::any_of(files.begin(), files.end(), unicode) &&
                 !std::all_of(files.begin(), files.end(), unicode);
    for (std::size_t i = 0; i < files.size(); ++i) {
        held.texts[i] = held.mixed && !unicode(files[i])
                            ? ReadAsUnicode(files[i].text, files[i].form.lineEnd, held)
                            : std::move(files[i].text);
    }
    return held;
}

EncodedResult EncodeMerged(const Lines& lines, const HeldFiles& held) {
    FileForm form = held.merged;
    EncodedResult result;
    std::optional<Lines> eightBit;
    if (held.mixed && !IsUnicode(form.encoding)) {
        eightBit = AsEightBit(lines, held);
        if (!eightBit) {
            form.encoding = Encoding::Utf8Bom;
            result.note =
                "The merged file holds characters that its 8-bit form cannot hold; it is written "
                "as UTF-8 with a byte order mark.";
        }
    }
    std::string text = JoinLines(eightBit ? *eightBit : lines, form.lineEnd);
    // 8-bit text is its own bytes.
    result.bytes = IsUnicode(form.encoding) ? EncodeFile(text, form.encoding) : std::move(text);
    return result;
}

}  // namespace mirquet
