#include "merge/form_merge.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "merge/ini_parser.h"
#include "platform/text/code_pages.h"
#include "platform/text/line_splitter.h"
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

// The line in the code page as UTF-8, or nothing when the code page cannot read it.
std::optional<std::string> Decoded(std::string_view line, int codePage) {
    if (codePage == kUtf8CodePage) {
        return IsValidUtf8(line) ? std::optional<std::string>(line) : std::nullopt;
    }
    return DecodeCodePage(line, codePage);
}

// The lines in the code page as UTF-8, in their order, or nothing when the code page cannot
// read one of them. They are decoded at once, joined by LF, a byte that no code page here uses
// inside a character.
std::optional<std::vector<std::string>> DecodedLines(const std::vector<std::string_view>& lines,
                                                     int codePage) {
    std::string joined;
    for (const std::string_view line : lines) {
        joined += line;
        joined += '\n';
    }
    const auto decoded = Decoded(joined, codePage);
    if (!decoded) {
        return std::nullopt;
    }
    std::vector<std::string> read;
    read.reserve(lines.size());
    for (std::size_t at = 0; at < decoded->size();) {
        const std::size_t end = decoded->find('\n', at);
        read.push_back(decoded->substr(at, end - at));
        at = end + 1;
    }
    if (read.size() != lines.size()) {
        return std::nullopt;
    }
    return read;
}

// The line in the code page, or nothing when the code page cannot hold it.
std::optional<std::string> Encoded(std::string_view line, int codePage) {
    if (codePage == kUtf8CodePage) {
        return std::string(line);
    }
    return codePage == 0 ? std::nullopt : EncodeCodePage(line, codePage);
}

// The line without its ASCII digits: lines of the versions compare so, as menus number their
// items differently.
std::string WithoutDigits(std::string_view line) {
    std::string text;
    for (const char c : line) {
        if (c < '0' || c > '9') {
            text += c;
        }
    }
    return text;
}

// The distinct lines of the 8-bit files that are not plain ASCII.
std::vector<std::string_view> EightBitLines(const std::array<VersionText, 3>& files) {
    std::vector<std::string_view> lines;
    for (const VersionText& file : files) {
        if (!IsUnicode(file.form.encoding)) {
            for (const VersionLine& line : SplitLines(file.text(), file.form.lineEnd)) {
                if (!IsAscii(line.text)) {
                    lines.push_back(line.text);
                }
            }
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// The code page that reads the 8-bit lines so that most of them agree with the Unicode files'
// lines, when every code page that makes as many agree reads them alike; else 0.
int AgreeingCodePage(const std::array<VersionText, 3>& files,
                     const std::vector<std::string_view>& eightBit) {
    std::unordered_set<std::string> unicode;
    for (const VersionText& file : files) {
        if (IsUnicode(file.form.encoding)) {
            for (const VersionLine& line : SplitLines(file.text(), file.form.lineEnd)) {
                if (!IsAscii(line.text)) {
                    unicode.insert(WithoutDigits(line.text));
                }
            }
        }
    }
    std::vector<int> candidates = {kUtf8CodePage};
    candidates.insert(candidates.end(), std::begin(kAnsiCodePages), std::end(kAnsiCodePages));
    std::size_t bestAgreeing = 0;
    int best = 0;
    std::vector<std::string> bestReading;
    bool certain = false;
    for (const int codePage : candidates) {
        auto decoded = DecodedLines(eightBit, codePage);
        if (!decoded) {
            continue;
        }
        std::vector<std::string> reading = std::move(*decoded);
        std::size_t agreeing = 0;
        for (const std::string& line : reading) {
            agreeing += unicode.contains(WithoutDigits(line)) ? 1U : 0U;
        }
        if (agreeing == 0 || agreeing < bestAgreeing) {
            continue;
        }
        if (agreeing > bestAgreeing) {
            bestAgreeing = agreeing;
            best = codePage;
            bestReading = std::move(reading);
            certain = true;
        } else if (reading != bestReading) {
            certain = false;
        }
    }
    return certain ? best : 0;
}

// Reads an 8-bit text as Unicode text, each line that is not ASCII as the readings give it (as
// Latin-1 when they do not hold it), and remembers each such line's own bytes.
std::string ReadAsUnicode(std::string_view text, LineEnd lineEnd,
                          const std::unordered_map<std::string_view, std::string>& readings,
                          HeldFiles& held) {
    std::string unicode;
    unicode.reserve(text.size() + text.size() / 2);
    LineSplitter split(text, lineEnd);
    std::size_t at = 0;
    while (!split.atEnd()) {
        const auto [line, taken] = split.next();
        if (IsAscii(line)) {
            unicode += line;
        } else {
            const auto decoded = readings.find(line);
            const std::string read =
                decoded != readings.end() ? decoded->second : Latin1ToUtf8(line);
            held.eightBitOf.emplace(read, line);
            if (decoded == readings.end()) {
                held.unwritable.insert(read);
            }
            unicode += read;
        }
        unicode.append(text, at + line.size(), taken - line.size());
        at += taken;
    }
    return unicode;
}

// The lines in 8-bit text, or nothing when one holds a character that the code page cannot.
std::optional<VersionLines> AsEightBit(VersionLines lines, const HeldFiles& held,
                                       std::deque<std::string>& texts) {
    for (VersionLine& line : lines) {
        if (const auto found = held.eightBitOf.find(line.text); found != held.eightBitOf.end()) {
            line.text = found->second;
        } else if (IsAscii(line.text)) {
            continue;
        } else if (auto encoded = Encoded(line.text, held.codePage)) {
            line.text = texts.emplace_back(std::move(*encoded));
        } else {
            return std::nullopt;
        }
        if (line.numberAt != std::string::npos && !MarkNumberAgain(line)) {
            return std::nullopt;
        }
    }
    return lines;
}

// The note for 8-bit files whose code page is not certain, naming them.
std::string UncertainNote(const std::array<VersionText, 3>& files,
                          const std::array<std::string, 3>& names) {
    std::string sides;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!IsUnicode(files[i].form.encoding) && !IsAscii(files[i].text())) {
            sides += (sides.empty() ? "" : " and ") + names[i];
        }
    }
    return sides +
           " holds 8-bit text in a code page that is not certain (none of UTF-8, 874, 1250 to "
           "1258, 932, 936, 949 and 950 makes it agree with the Unicode versions): the result "
           "keeps "
           "the form of " +
           names[1] +
           ", and its lines between conflict markers where the others' lines would not be "
           "certain. Give the code page with --code-page N.";
}

}  // namespace

FileForm MergedForm(const FileForm& base, const FileForm& ours, const FileForm& theirs) {
    return ours == base && theirs != base ? theirs : ours;
}

VersionText ReadVersion(std::string_view bytes) {
    VersionText version;
    if (bytes.starts_with(ByteOrderMark(Encoding::Utf16Le))) {
        DecodedFile file = DecodeFile(std::string(bytes));
        version.form = file.form;
        version.decoded = std::move(file.text);
        return version;
    }
    const std::string_view utf8Bom = ByteOrderMark(Encoding::Utf8Bom);
    if (bytes.starts_with(utf8Bom)) {
        version.form.encoding = Encoding::Utf8Bom;
        bytes.remove_prefix(utf8Bom.size());
    }
    version.bytes = bytes;
    version.form.lineEnd = LineEndOf(bytes);
    return version;
}

HeldFiles HoldTogether(std::array<VersionText, 3> files, const MergeOptions& options) {
    HeldFiles held;
    for (std::size_t i = 0; i < files.size(); ++i) {
        held.forms[i] = files[i].form;
    }
    held.merged = options.own == OwnSide::None
                      ? MergedForm(held.forms[0], held.forms[1], held.forms[2])
                      : held.forms[options.own == OwnSide::Ours ? 1 : 2];
    // A text of its own for each UTF-16 file; a view of its bytes for the others.
    const auto keep = [&held](VersionText& file) -> std::string_view {
        if (file.decoded) {
            return held.made.emplace_back(std::move(*file.decoded));
        }
        return file.bytes;
    };
    const auto unicode = [](const VersionText& file) { return IsUnicode(file.form.encoding); };
    held.mixed = std::any_of(files.begin(), files.end(), unicode) &&
                 !std::all_of(files.begin(), files.end(), unicode);
    if (!held.mixed) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            held.texts[i] = keep(files[i]);
        }
        return held;
    }
    const std::vector<std::string_view> eightBit = EightBitLines(files);
    std::unordered_map<std::string_view, std::string> readings;  // in the code page
    if (!eightBit.empty()) {
        const int given = options.codePage != 0 ? options.codePage : SystemAnsiCodePage();
        held.codePage = given != 0 ? given : AgreeingCodePage(files, eightBit);
        auto read = held.codePage != 0 ? DecodedLines(eightBit, held.codePage) : std::nullopt;
        for (std::size_t k = 0; read && k < eightBit.size(); ++k) {
            readings.emplace(eightBit[k], std::move((*read)[k]));
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!unicode(files[i])) {
            held.texts[i] = held.made.emplace_back(
                ReadAsUnicode(files[i].text(), files[i].form.lineEnd, readings, held));
        }
    }
    if (held.unwritable.empty()) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (unicode(files[i])) {
                held.texts[i] = keep(files[i]);
            }
        }
        return held;
    }
    // No code page is certain: the result keeps ours' form, which holds ours' lines as they are;
    // in an 8-bit result, the Unicode versions' lines that are not ASCII cannot be written.
    held.formForced = !(held.merged == held.forms[1]);
    held.merged = held.forms[1];
    held.uncertainNote = UncertainNote(files, options.versionNames);
    if (!unicode(files[1])) {
        held.unwritable.clear();
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (unicode(files[i])) {
                for (const VersionLine& line : SplitLines(files[i].text(), files[i].form.lineEnd)) {
                    if (!IsAscii(line.text) && !held.eightBitOf.contains(line.text)) {
                        held.unwritable.emplace(line.text);
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (unicode(files[i])) {
            held.texts[i] = keep(files[i]);
        }
    }
    return held;
}

EncodedResult EncodeMerged(const VersionLines& lines, const HeldFiles& held) {
    FileForm form = held.merged;
    EncodedResult result;
    std::optional<VersionLines> eightBit;
    std::deque<std::string> texts;  // the lines encoded anew
    if (held.mixed && !IsUnicode(form.encoding)) {
        eightBit = AsEightBit(lines, held, texts);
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
