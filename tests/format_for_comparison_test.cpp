/*
 * Runs whole conversions through TestSession::convert: NumToSep sorts a file into a form that is
 * easy to compare and takes the numbers off menu lines, and SepToNum converts such a file back.
 * Either the output text is compared, or, for a fault, the empty output, the ErrorFlag and the
 * last message. The inputs are small files with CR LF line ends, each made for one rule.
 */
#include "convert/format_for_comparison.h"

#include <gtest/gtest.h>

#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

using testing::CrLf;
using testing::TestSession;

// The faults that stop either conversion after the section scan.
struct FaultCase {
    const char* name;
    Command command;
    std::string input;
    ErrorReport report;
};

// One run per row, in a session of its own, with the command that the row names.
class ConversionFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ConversionFaults, StopTheConversionWithNothingWritten) {
    TestSession t;
    // A fault found halfway must not leave part of a file, so the output has to be empty even
    // though earlier sections were in order.
    EXPECT_EQ(t.convert(GetParam().command, GetParam().input), "");
    EXPECT_EQ(t.state.ErrorFlag, 1);
    ASSERT_FALSE(t.ui.messages.empty());
    // Only the last message is compared, as it is the one that ended the conversion.
    EXPECT_EQ(t.ui.messages.back(), testing::Shown(GetParam().report));
}

// Shared by the three NumToSep rows; the SepToNum row reports under its own title.
constexpr const char* kSplitTitle = "Ending Sub GetAlphaNumeric:";

// In a menu section each line needs an "=", so a blank line at its end or a comment without one
// stops the conversion. "cmd=x" has its "=" but no number in front of it, and so gets the other
// message. Reports give the section name in capitals and count lines from 1, headers included:
// with "[A]", "a=1", "[user]" and "menu1=a" before it, the blank line is number 5. The restoring
// row counts the separator line " " as well, which makes ";note" number 4.
INSTANTIATE_TEST_SUITE_P(Table, ConversionFaults,
                         ::testing::Values(
                             // Line numbers count the store in section order: [A] moved to the top.
                             FaultCase{"numberInTheRearrangedStore",
                                       Command::NumToSep,
                                       CrLf({"[Z]", "z=1", "[DirMenu]", "menu1=a", "cmd=x", "[A]",
                                             "a=1"}),
                                       {.title = kSplitTitle,
                                        .message = "Unable to read menu item number.",
                                        .file = "in.ini",
                                        .section = "DIRMENU",
                                        .commandLine = "cmd=x",
                                        .previousLine = "menu1=a",
                                        .lineNumber = 5}},
                             FaultCase{"blankLinesAtTheEndOfAMenu",
                                       Command::NumToSep,
                                       CrLf({"[A]", "a=1", "[user]", "menu1=a", ""}),
                                       {.title = kSplitTitle,
                                        .message = "No '=' found in menu command.",
                                        .file = "in.ini",
                                        .section = "USER",
                                        .previousLine = "menu1=a",
                                        .lineNumber = 5}},
                             FaultCase{"commentWithoutEqualsInAMenu",
                                       Command::NumToSep,
                                       CrLf({"[DirMenu]", "; note", "menu1=a"}),
                                       {.title = kSplitTitle,
                                        .message = "No '=' found in menu command.",
                                        .file = "in.ini",
                                        .section = "DIRMENU",
                                        .commandLine = "; note",
                                        .previousLine = "[DirMenu]",
                                        .lineNumber = 2}},
                             FaultCase{"restoreCommentWithoutEqualsInAMenu",
                                       Command::SepToNum,
                                       CrLf({"[DirMenu]", " ", "menu=a", ";note", "menu=b"}),
                                       {.title = "Ending Sub SepToNum:",
                                        .message = "No '=' found in menu line.",
                                        .file = "in_Sep.ini",
                                        .section = "DIRMENU",
                                        .commandLine = ";note",
                                        .previousLine = "menu=a",
                                        .lineNumber = 4}}),
                         testing::CaseName());

TEST(FormatForComparison, EqualSettingsAndMenuLinesKeepTheirInputOrder) {
    TestSession t;
    // The names differ only in case, which the sort ignores, so an unstable sort could shuffle
    // them. The menu values stay in the order b, a, c, which shows that they take no part in the
    // comparison. The digits go, and a line of one space is put in front of the first menu line.
    const std::string output = t.convert(
        Command::NumToSep,
        CrLf({"[A]", "key=1", "KEY=1", "Key=1", "[DirMenu]", "menu1=b", "MENU1=a", "Menu1=c"}));
    EXPECT_EQ(output, CrLf({"[A]", "key=1", "KEY=1", "Key=1", "[DirMenu]", " ", "menu=b", "MENU=a",
                            "Menu=c"}));
}

TEST(FormatForComparison, EverySectionInNameOrderIsWrittenWhole) {
    TestSession t;
    // Case is ignored between sections too: by byte value "DirMenu" would come before "a".
    // Sections without settings are still written, the last one included. The blank line moves
    // with the header that it stood above, so it ends up before "[DirMenu]" and not below "[b]".
    const std::string output =
        t.convert(Command::NumToSep, CrLf({"[c]", "[b]", "", "[DirMenu]", "[a]", "x=1"}));
    EXPECT_EQ(output, CrLf({"[a]", "x=1", "[b]", "[c]", "", "[DirMenu]"}));
}

// Trimmed, "  [a=b]" would read as a header: it keeps the spaces before its "[".
TEST(FormatForComparison, ALineIsNeverTrimmedIntoAHeader) {
    TestSession t;
    const std::string input = CrLf({"[Configuration]", "b=1", "  [a=b]  "});
    const std::string separated = t.convert(Command::NumToSep, input);
    // The spaces at the end go, the two in front stay. Taken for a header, the line would cut the
    // section in two and "b=1" would belong to the wrong one.
    EXPECT_EQ(separated, CrLf({"[Configuration]", "  [a=b]", "b=1"}));
    // There is no menu to number, so restoring must give back the same text; this also shows that
    // the second conversion keeps the two spaces.
    EXPECT_EQ(t.convert(Command::SepToNum, separated), separated);
}

}  // namespace mirquet
