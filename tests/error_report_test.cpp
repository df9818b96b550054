/*
 * Checks how an error report becomes message text and how it reaches the user. A table of reports
 * goes through ComposeMessage to fix the order, the layout and the cutting of the details. The
 * other tests send a report through ReportError in a TestSession and read back the recorded
 * message, ErrorFlag and MsgAnswer. SectionOf links the two halves: whether it gives no section or
 * an empty name decides if the section heading appears at all.
 */
#include "document/error_report.h"

#include <gtest/gtest.h>

#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

// Repeats text of more than one byte, which the std::string constructor with a count and a char
// cannot do; the cases need it for two-byte characters. A count of zero or less gives an empty
// string.
std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// A report and the exact text expected for it. Details that a row does not name keep their
// defaults and stay out of the text. A section set to "" is different from an unset one: it still
// appears, as "[]".
struct ComposeCase {
    const char* name;
    ErrorReport report;
    std::string text;
};

class Compose : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(Compose, ShowsTheDetailsThatAreGivenInTheirOrder) {
    // Whole strings are compared, so a changed separator or a detail out of order fails. The title
    // is no part of this text: the first row sets one and expects only the message and the
    // details.
    EXPECT_EQ(ComposeMessage(GetParam().report), GetParam().text);
}

// Lines end in CR alone, and two CRs part the message and the details from each other. A section
// is trimmed before it goes into its brackets, while a command line of two spaces is shown as it
// is. The cut comes after the trim: a space, 2001 two-byte characters and a space lose the spaces
// first, then the last character, which leaves 2000 characters, or 4000 bytes, before the dots.
INSTANTIATE_TEST_SUITE_P(
    Table, Compose,
    ::testing::Values(
        ComposeCase{"everyDetail",
                    {.title = "Ending Sub Keywords:",
                     .message = "A leading '=' was found in a command.",
                     .file = "C:\\Tc\\Wincmd.ini",
                     .section = "DIRMENU",
                     .commandLine = "=cd D:\\",
                     .previousLine = "menu3=Docs",
                     .lineNumber = 12},
                    "A leading '=' was found in a command.\r"
                    "\r"
                    "File:  \r"
                    "C:\\Tc\\Wincmd.ini\r"
                    "\r"
                    "Keyword section:  \r"
                    "[DIRMENU]\r"
                    "\r"
                    "Command line:  \r"
                    "=cd D:\\\r"
                    "\r"
                    "Previous line (but the order of lines may change after sorting):  \r"
                    "menu3=Docs\r"
                    "\r"
                    "Line number (but line numbers change after sorting):  \r"
                    "12"},
        ComposeCase{"reasonAfterAllOthers",
                    {.message = "M", .file = "f.ini", .lineNumber = 3, .reason = "Is a directory"},
                    "M\r\rFile:  \rf.ini\r\rLine number (but line numbers change after "
                    "sorting):  \r3\r\rReason:  \rIs a directory"},
        ComposeCase{"messageAndFile", {.message = "M", .file = "f.ini"}, "M\r\rFile:  \rf.ini"},
        ComposeCase{"messageOnly", {.message = "M"}, "M"},
        ComposeCase{"spacesAreShown",
                    {.message = "M", .commandLine = "  ", .previousLine = " "},
                    "M\r\rCommand line:  \r  \r\rPrevious line (but the order of lines may change "
                    "after sorting):  \r "},
        ComposeCase{"sectionTrimmed",
                    {.message = "M", .section = " USER "},
                    "M\r\rKeyword section:  \r[USER]"},
        ComposeCase{"emptySectionStillShown",
                    {.message = "M", .section = ""},
                    "M\r\rKeyword section:  \r[]"},
        ComposeCase{"lineNumberAlone",
                    {.message = "M", .lineNumber = 7},
                    "M\r\rLine number (but line numbers change after sorting):  \r7"},
        // Every detail is cut at 2000 characters: code points in UTF-8 text, else bytes.
        ComposeCase{"fileOf2000Kept",
                    {.message = "M", .file = std::string(2000, 'f')},
                    "M\r\rFile:  \r" + std::string(2000, 'f')},
        ComposeCase{"longFileCut",
                    {.message = "M", .file = std::string(2001, 'f')},
                    "M\r\rFile:  \r" + std::string(2000, 'f') + "..."},
        ComposeCase{"longSectionCutInsideItsBrackets",
                    {.message = "M", .section = " " + Repeated("\xC3\xA9", 2001) + " "},
                    "M\r\rKeyword section:  \r[" + Repeated("\xC3\xA9", 2000) + "...]"},
        ComposeCase{"longEightBitLinesCut",
                    {.message = "M",
                     .commandLine = std::string(2001, '\xE9'),
                     .previousLine = std::string(3000, 'p')},
                    "M\r\rCommand line:  \r" + std::string(2000, '\xE9') +
                        "...\r\rPrevious line (but the order of lines may change after "
                        "sorting):  \r" +
                        std::string(2000, 'p') + "..."},
        ComposeCase{"longReasonCut",
                    {.message = "M", .reason = std::string(2001, 'r')},
                    "M\r\rReason:  \r" + std::string(2000, 'r') + "..."}),
    testing::CaseName());

TEST(ReportError, ShowsTheReportWithOkAndSetsTheErrorFlag) {
    testing::TestSession t;
    // The name has to be in the table before the report is built, since SectionOf looks it up
    // there.
    t.state.SectionName(2) = "DIRMENU";
    const ErrorReport report{.title = "Ending Sub Keywords:",
                             .message = "M",
                             .section = SectionOf(t.state, 2),
                             .lineNumber = 12};
    ReportError(t.session, report);
    // An assertion that ends the test here keeps the next line from indexing an empty list.
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0], testing::Shown(report));
    // The comparison above uses the same report on both sides, so it would also hold with a wrong
    // section; this line proves that number 2 gave its name.
    EXPECT_EQ(*report.section, "DIRMENU");
    EXPECT_EQ(t.state.ErrorFlag, 1);
    // The answer is stored even for a plain report, so code that reads MsgAnswer afterwards sees
    // this box's Ok.
    EXPECT_EQ(t.state.MsgAnswer, kAnswerOk);
}

// Zero stands for no section, so its heading is left out of a message. The numbers -1 and Capacity
// + 1 probe both sides of the table: SectionOf has to check the range before it looks up a name,
// and the empty name it gives is still shown, as "[]".
TEST(ReportError, SectionOfNamesNoneForZeroAndAnEmptyOneOutsideTheTable) {
    testing::TestSession t;
    EXPECT_EQ(SectionOf(t.state, 0), std::nullopt);
    EXPECT_EQ(SectionOf(t.state, -1), "");
    EXPECT_EQ(SectionOf(t.state, t.state.Capacity + 1), "");
}

}  // namespace mirquet
