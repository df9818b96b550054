#include "merge/merge.h"

#include <array>
#include <optional>

#include "document/work_state.h"
#include "merge/form_merge.h"
#include "merge/ini_parser.h"
#include "merge/lines/line_merge.h"
#include "merge/merged_result.h"
#include "merge/section_merge.h"
#include "platform/files/file_system.h"
#include "platform/text/file_forms.h"
#include "platform/text/line_splitter.h"

namespace mirquet {
namespace {

bool IsUtf16(std::string_view bytes) {
    return bytes.starts_with(ByteOrderMark(Encoding::Utf16Le));
}

// Why the file cannot be merged by its meaning, judged by its bytes, or nothing.
std::optional<std::string> WhyNotByBytes(std::string_view bytes) {
    if (bytes.size() > kFileSizeLimit) {
        return "is larger than 64 MiB";
    }
    if (IsUtf16(bytes) && bytes.size() % 2 != 0) {
        return "is not whole UTF-16 text";
    }
    return std::nullopt;
}

// Why the decoded file cannot be merged by its meaning, or nothing when it can.
std::optional<std::string> WhyNotByText(std::string_view text, const FileForm& form,
                                        std::size_t lineEnds) {
    if (form.encoding == Encoding::Plain && text.find('\0') != std::string_view::npos) {
        return "holds zero bytes, as no text does";
    }
    // As many lines as the line store reads: a longer file is no settings file the conversions
    // take, and its model would cost memory out of all proportion.
    if (LineCount(text, form.lineEnd, lineEnds) > static_cast<std::size_t>(kMaxLines)) {
        return "has more than " + std::to_string(kMaxLines) + " lines";
    }
    return std::nullopt;
}

bool IsWholeUtf16(std::string_view bytes) {
    return IsUtf16(bytes) && bytes.size() % 2 == 0;
}

// Merges line by line, and says why. Three UTF-16 files are merged as their text and written
// as UTF-16 again, so that the markers are UTF-16 text too; other files as their bytes.
MergeResult MergeByLines(std::string_view base, std::string_view ours, std::string_view theirs,
                         const MergeOptions& options, std::size_t side, const std::string& why) {
    LineMergeResult lines;
    if (IsWholeUtf16(base) && IsWholeUtf16(ours) && IsWholeUtf16(theirs)) {
        lines = MergeLines(DecodeFile(std::string(base)).text, DecodeFile(std::string(ours)).text,
                           DecodeFile(std::string(theirs)).text, options.markerSize);
        lines.bytes = EncodeFile(lines.bytes, Encoding::Utf16Le);
    } else {
        lines = MergeLines(base, ours, theirs, options.markerSize);
    }
    return {std::move(lines.bytes),
            lines.conflicted,
            {options.versionNames[side] + " " + why + "; the files are merged line by line."},
            LineMergeCause{side, why}};
}

}  // namespace

MergeResult MergeFiles(std::string_view base, std::string_view ours, std::string_view theirs,
                       const MergeOptions& options) {
    // A side that changed nothing, or both sides alike: nothing to merge, unless the result is
    // for the copy of the side that changed nothing, which keeps its own volatile sections and
    // form.
    if (theirs == ours || (theirs == base && options.own != OwnSide::Theirs)) {
        return {std::string(ours), false, {}};
    }
    if (ours == base && options.own != OwnSide::Ours) {
        return {std::string(theirs), false, {}};
    }
    const std::array<std::string_view, 3> bytes = {base, ours, theirs};
    std::array<VersionText, 3> versions;
    std::array<std::size_t, 3> lineEnds{};  // the same in the texts held together
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (const auto why = WhyNotByBytes(bytes[i])) {
            return MergeByLines(base, ours, theirs, options, i, *why);
        }
        versions[i] = ReadVersion(bytes[i]);
        const std::string_view text = versions[i].text();
        lineEnds[i] = LineEndCount(text, versions[i].form.lineEnd);
        if (const auto why = WhyNotByText(text, versions[i].form, lineEnds[i])) {
            return MergeByLines(base, ours, theirs, options, i, *why);
        }
    }
    const HeldFiles held = HoldTogether(std::move(versions), options);
    std::array<IniModel, 3> models;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        models[i] = ParseIni(SplitLines(held.texts[i], held.forms[i].lineEnd, lineEnds[i] + 1));
        // A text without a section header is all preamble; an empty base is a first sync's.
        if (models[i].sections.empty() && !models[i].preamble.empty() && !bytes[i].empty()) {
            return MergeByLines(base, ours, theirs, options, i, "holds no section header");
        }
    }
    // No test at all where the result can hold every line, as it mostly can.
    const LineTest unwritable =
        held.unwritable.empty() ? LineTest() : LineTest([&held](std::string_view line) {
            return held.unwritable.find(line) != held.unwritable.end();
        });
    const MergedResult merged = MergeModels(std::move(models[0]), std::move(models[1]),
                                            std::move(models[2]), options, unwritable);
    EncodedResult encoded = EncodeMerged(merged.lines(), held);
    MergeResult result{std::move(encoded.bytes), merged.conflicted(), {}};
    if (merged.keptOurs() || held.formForced) {
        result.notes.push_back(held.uncertainNote);
    }
    if (encoded.note) {
        result.notes.push_back(*encoded.note);
    }
    return result;
}

MergeResult MarkedUnmerged(std::string_view ours, const MergeOptions& options) {
    const DecodedFile file = DecodeFile(std::string(ours));
    const VersionLines lines = SplitLines(file.text, file.form.lineEnd);
    MergedResult marked(options.markerSize);
    marked.add(Conflict(lines, {}));
    return {EncodeFile(JoinLines(marked.lines(), file.form.lineEnd), file.form.encoding), true, {}};
}

}  // namespace mirquet
