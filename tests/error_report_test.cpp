#include "document/error_report.h"

#include <gtest/gtest.h>

#include "support/test_session.h"

namespace mirquet {
namespace {

using testing::TestSession;

TEST(ReportError, ComposesTheSixteenLineReport) {
    TestSession t;
    t.state.SectionName(2) = "DIRMENU";
    t.state.ErrorFlag = 0;
    ReportError(t.session, "Ending Sub Keywords:", "A leading '=' was found in a command.", 12, 2,
                "C:\\Tc\\Wincmd.ini", "=cd D:\\", "menu3=Docs");
    ASSERT_EQ(t.ui.messages.size(), 1U);
    const auto& shown = t.ui.messages[0];
    EXPECT_EQ(shown.title, "Ending Sub Keywords:");
    EXPECT_EQ(shown.buttons, Buttons::Ok);
    EXPECT_EQ(shown.prompt,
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
              "12");
    EXPECT_EQ(t.state.ErrorFlag, 1);
    EXPECT_EQ(t.state.MsgAnswer, kAnswerOk);
}

struct ComposeCase {
    const char* name;
    ErrorReport report;
    const char* text;
};

void PrintTo(const ComposeCase& c, std::ostream* out) {
    *out << c.name;
}

class Compose : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(Compose, ShowsOnlyTheDetailsThatAreGiven) {
    EXPECT_EQ(ComposeMessage(GetParam().report), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Compose,
    ::testing::Values(
        ComposeCase{
            "messageAndFile", {"T", "M", 0, std::nullopt, "f.ini", "", ""}, "M\r\rFile:  \rf.ini"},
        ComposeCase{"messageOnly", {"T", "M", 0, std::nullopt, "", "", ""}, "M"},
        ComposeCase{"spacesAreShown",
                    {"T", "M", 0, std::nullopt, "", "  ", " "},
                    "M\r\rCommand line:  \r  \r\rPrevious line (but the order of lines may change "
                    "after sorting):  \r "},
        ComposeCase{"sectionTrimmedWithoutLineNumber",
                    {"T", "M", 0, " USER ", "", "", ""},
                    "M\r\rKeyword section:  \r[USER]"},
        ComposeCase{"lineNumberAlone",
                    {"T", "M", 7, std::nullopt, "", "", ""},
                    "M\r\rLine number (but line numbers change after sorting):  \r7"}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace mirquet
