// Golden pairs: each NAME.in under golden/format, golden/restore or golden/textconv and the
// exact bytes expected of the conversion beside it in NAME.out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/command_flows.h"
#include "commands/text_for_diff.h"
#include "support/file_bytes.h"
#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

namespace fs = std::filesystem;

enum class Conversion { Format, Restore, Textconv };

struct GoldenPair {
    std::string name;
    Conversion conversion;
    fs::path input;
    fs::path expected;
};

std::vector<GoldenPair> PairsIn(const char* folder, Conversion conversion) {
    std::vector<GoldenPair> pairs;
    for (const auto& entry : fs::directory_iterator(fs::path(MIRQUET_GOLDEN_DIR) / folder)) {
        if (entry.path().extension() == ".in") {
            // The folder goes into the name, so a.in under two folders gives format_a and
            // restore_a, two different case names. The expected path is the input's with the
            // extension swapped, made on a copy because replace_extension changes its path in
            // place.
            pairs.push_back({std::string(folder) + "_" + entry.path().stem().string(), conversion,
                             entry.path(), fs::path(entry.path()).replace_extension(".out")});
        }
    }
    // A directory_iterator promises no order, so the pairs are sorted to give the cases the same
    // order on each machine.
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return a.input < b.input; });
    return pairs;
}

std::vector<GoldenPair> AllPairs() {
    auto pairs = PairsIn("format", Conversion::Format);
    for (const auto& more :
         {PairsIn("restore", Conversion::Restore), PairsIn("textconv", Conversion::Textconv)}) {
        pairs.insert(pairs.end(), more.begin(), more.end());
    }
    return pairs;
}

class Golden : public ::testing::TestWithParam<GoldenPair> {};

TEST_P(Golden, ConvertsToTheExpectedBytes) {
    const GoldenPair& pair = GetParam();
    testing::TestSession t;
    const std::string input = testing::ReadBytes(pair.input);
    // A textconv case reads a named file, so the input is put into the file system in memory
    // first; the other two conversions take their input as a string through t.convert.
    if (pair.conversion == Conversion::Textconv) {
        // A file that does not format is shown as it is; its report is allowed here.
        t.fileSystem.files["in.ini"] = input;
        t.ui.answers = {kAnswerYes};
        EXPECT_EQ(TextForDiff(t.session, "in.ini").text, testing::ReadBytes(pair.expected));
        return;
    }
    const Command command =
        pair.conversion == Conversion::Format ? Command::NumToSep : Command::SepToNum;
    const std::string output = t.convert(command, input);
    // A message with a lone OK button is a report, which a good pair must not cause, so its text
    // becomes the failure. Messages with other buttons are questions and pass.
    for (const auto& message : t.ui.messages) {
        if (message.buttons == Buttons::Ok) {
            ADD_FAILURE() << message.title << "\n" << message.prompt;
        }
    }
    EXPECT_EQ(output, testing::ReadBytes(pair.expected));
}

INSTANTIATE_TEST_SUITE_P(Pairs, Golden, ::testing::ValuesIn(AllPairs()), testing::CaseName());

}  // namespace mirquet
