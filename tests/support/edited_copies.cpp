/*
 * Builds the edited copies for the sync tests and judges the two files that a sync leaves. Edits
 * are made on decoded text and encoded again, so a copy keeps the encoding and line ends of the
 * real file it came from. EditedRealCopies plants marker settings, and SynchronisedWithEveryEdit
 * later looks for the same markers, so both must go on using the constants below.
 */
#include "support/edited_copies.h"

#include "platform/text/file_forms.h"
#include "support/file_bytes.h"
#include "testing/test_session.h"

namespace mirquet::testing {
namespace {

constexpr const char* kThisSetting = "MirquetThis=1";
constexpr const char* kOtherSetting = "MirquetOther=2";
constexpr const char* kPanelSetting = "MirquetPanel=this";

std::string LineEndOf(const DecodedFile& file) {
    return file.form.lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
}

}  // namespace

std::string Inserted(const std::string& bytes, const std::string& header, const std::string& line) {
    DecodedFile file = DecodeFile(bytes);
    const std::string end = LineEndOf(file);
    // The line end is part of the search, so the header followed by other text on its line does
    // not match.
    const std::size_t at = file.text.find(header + end);
    // EXPECT is used because ASSERT cannot return from a function with a result; the test is
    // marked as failed and the bytes go back unchanged.
    EXPECT_NE(at, std::string::npos) << header;
    if (at == std::string::npos) {
        return bytes;
    }
    file.text.insert(at + header.size() + end.size(), line + end);
    // Plain text goes back as it is; any other encoding has to be applied again.
    return file.form.encoding == Encoding::Plain ? file.text
                                                 : EncodeFile(file.text, file.form.encoding);
}

EditedCopies EditedRealCopies(const std::string& name, const std::string& panelHeader) {
    EditedCopies copies;
    if (CorpusFolder().empty()) {
        return copies;
    }
    copies.original = ReadCorpusFile(name);
    const auto edited = [&](const char* own, const char* conflict) {
        // The inner call runs first, so the conflict's line ends up directly below the header with
        // the copy's own setting under it.
        return Inserted(Inserted(copies.original, "[Configuration]", own), "[Configuration]",
                        conflict);
    };
    // The panel's line goes into this copy alone, which is what the later check relies on.
    copies.thisCopy = Inserted(edited(kThisSetting, kConflictThis), panelHeader, kPanelSetting);
    copies.otherCopy = edited(kOtherSetting, kConflictOther);
    return copies;
}

::testing::AssertionResult SynchronisedWithEveryEdit(const std::string& thisAfter,
                                                     const std::string& otherAfter,
                                                     const std::string& chosen) {
    const DecodedFile thisFile = DecodeFile(thisAfter);
    const std::string otherText = DecodeFile(otherAfter).text;
    // c_str() gives the three items one type, which the braced list needs.
    for (const std::string edit : {kThisSetting, kOtherSetting, chosen.c_str()}) {
        if (thisFile.text.find(edit) == std::string::npos ||
            otherText.find(edit) == std::string::npos) {
            return ::testing::AssertionFailure() << "an edit is missing: " << edit;
        }
    }
    if (otherText.find(kPanelSetting) != std::string::npos) {
        return ::testing::AssertionFailure() << "this PC's panel reached the other copy";
    }
    std::string withoutPanel = thisFile.text;
    const std::size_t panel = withoutPanel.find(kPanelSetting);
    if (panel == std::string::npos) {
        return ::testing::AssertionFailure() << "this PC's panel is lost";
    }
    // Takes the panel's line out with its line end, one or two characters; otherwise an empty line
    // would remain and the comparison would fail.
    withoutPanel.erase(panel, std::string(kPanelSetting).size() + LineEndOf(thisFile).size());
    if (withoutPanel != otherText) {
        return ::testing::AssertionFailure() << "the copies differ beyond the panel";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace mirquet::testing
