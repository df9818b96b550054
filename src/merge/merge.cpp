#include "merge/merge.h"

#include <array>
#include <cstdint>
#include <optional>

#include "merge/form_merge.h"
#include "merge/ini_model.h"
#include "merge/line_merge.h"
#include "merge/section_merge.h"
#include "platform/file_forms.h"

namespace mirquet {
namespace {

constexpr std::uint64_t kSizeLimit = 64 * 1024 * 1024;

constexpr std::array<const char*, 3> kSideNames = {"BASE", "OURS", "THEIRS"};

// Why the file cannot be merged by its meaning, or nothing when it can.
std::optional<std::string> WhyNotByMeaning(std::string_view bytes, const DecodedFile& file,
                                           const Lines& lines) {
    if (bytes.size() > kSizeLimit) {
        return "is larger than 64 MiB";
    }
    if (file.form.encoding == Encoding::Utf16Le && bytes.size() % 2 != 0) {
        return "is not whole UTF-16 text";
    }
    if (file.form.encoding == Encoding::Plain && bytes.find('\0') != std::string_view::npos) {
        return "holds zero bytes, as no text does";
    }
    if (!lines.empty() && !HoldsSectionHeader(lines)) {
        return "holds no section header";
    }
    return std::nullopt;
}

MergeResult MergeByLines(std::string_view base, std::string_view ours, std::string_view theirs,
                         const MergeOptions& options, std::string note) {
    LineMergeResult lines = MergeLines(base, ours, theirs, options.markerSize);
    return {std::move(lines.bytes), lines.conflicted, {std::move(note)}};
}

}  // namespace

MergeResult MergeFiles(std::string_view base, std::string_view ours, std::string_view theirs,
                       const MergeOptions& options) {
    // A side that changed nothing, or both sides alike: nothing to merge.
    if (theirs == base || theirs == ours) {
        return {std::string(ours), false, {}};
    }
    if (ours == base) {
        return {std::string(theirs), false, {}};
    }
    const std::array<std::string_view, 3> bytes = {base, ours, theirs};
    std::array<DecodedFile, 3> decoded;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i].size() > kSizeLimit) {
            return MergeByLines(base, ours, theirs, options,
                                std::string(kSideNames[i]) +
                                    " is larger than 64 MiB; the files are merged line by line.");
        }
        decoded[i] = DecodeFile(std::string(bytes[i]));
    }
    HeldFiles held = HoldTogether(decoded);
    std::array<IniModel, 3> models;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Lines lines = SplitLines(held.texts[i], held.forms[i].lineEnd);
        if (const auto why = WhyNotByMeaning(bytes[i], decoded[i], lines)) {
            return MergeByLines(
                base, ours, theirs, options,
                std::string(kSideNames[i]) + " " + *why + "; the files are merged line by line.");
        }
        models[i] = ParseIni(std::move(lines));
    }
    const MergedLines merged = MergeModels(models[0], models[1], models[2], options);
    EncodedResult encoded = EncodeMerged(merged.lines, held);
    MergeResult result{std::move(encoded.bytes), merged.conflicted, {}};
    if (encoded.note) {
        result.notes.push_back(*encoded.note);
    }
    return result;
}

}  // namespace mirquet
