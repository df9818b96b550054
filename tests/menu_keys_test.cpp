#include "convert/menu_keys.h"

#include <gtest/gtest.h>

#include "support/test_session.h"

namespace mirquet {
namespace {

using testing::TestSession;

struct SplitCase {
    std::string section;
    std::string line;
    std::string key;     // expected key prefix, when the line splits
    int32_t number = 0;  // expected item number
    std::string fault;   // expected message, when it does not
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << "[" << c.section << "] " << ::testing::PrintToString(c.line);
}

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, GivesKeyPrefixAndItemNumberOrTheFault) {
    const SplitCase& c = GetParam();
    TestSession t;
    t.state.InputIniPath = "C:\\Wincmd.ini";
    t.loadLines(testing::CrLf({"[" + c.section + "]", c.line, "menu9=after"}));
    t.state.SectionCount = 1;
    t.state.SectionName(1) = c.section;
    t.state.SectionHeader(1) = 1;
    t.state.SectionStart(1) = 1;
    t.state.SectionStart(2) = 3;  // the body is line 2 alone
    GetAlphaNumeric(t.session, 1);
    if (c.fault.empty()) {
        EXPECT_EQ(t.state.ErrorFlag, 0);
        EXPECT_EQ(t.state.ItemKey(2), c.key);
        EXPECT_EQ(t.state.ItemNumber(2), c.number);
        EXPECT_TRUE(t.ui.messages.empty());
        return;
    }
    EXPECT_EQ(t.state.ErrorFlag, 1);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0].title, "Ending Sub GetAlphaNumeric:");
    EXPECT_EQ(t.ui.messages[0].prompt,
              c.fault + "\r\rFile:  \rC:\\Wincmd.ini\r\rKeyword section:  \r[" + c.section + "]" +
                  (c.line.empty() ? "" : "\r\rCommand line:  \r" + c.line) +
                  "\r\rPrevious line (but the order of lines may change after sorting):  \r[" +
                  c.section + "]\r\rLine number (but line numbers change after sorting):  \r2");
}

const std::string kNoEquals = "No '=' found in menu command.";
const std::string kTwoLetters = "Expected at least 2 alphabetic characters to the left of '='.";
const std::string kNumber = "Unable to read menu item number.";

INSTANTIATE_TEST_SUITE_P(
    Table, Split,
    ::testing::Values(
        SplitCase{"DIRMENU", "menu12=C:\\Work", "menu", 12},
        SplitCase{"DIRMENU", "cmd12=cd C:\\Work", "cmd", 12},
        SplitCase{"DIRMENU", "param3=a=b", "param", 3},
        SplitCase{"DIRMENU", "Menu 3 =x", "Menu", 3}, SplitCase{"DIRMENU", "1a2=x", "1a", 2},
        SplitCase{"DIRMENU", "menu-3=x", "menu", -3}, SplitCase{"DIRMENU", "menu+4=x", "menu", 4},
        SplitCase{"DIRMENU", "menu2147483647=x", "menu", 2147483647},
        SplitCase{"DIRMENU", "menu-2147483648=x", "menu", INT32_MIN},
        SplitCase{"DIRMENU", ";menu4=x", ";menu", 4},
        SplitCase{"DIRMENU", "  menu5=x", "  menu", 5},
        SplitCase{"BUTTONBAR", "Buttoncount=12", "Buttoncount", 0},
        SplitCase{"DIRMENU", "RedirectSection=%COMMANDER_PATH%\\dirmenu.ini", "RedirectSection", 0},
        SplitCase{"USER", "  redirectsection=x", "  redirectsection", 0},
        SplitCase{"DIRMENU", "cmd=x", "", 0, kNumber},
        SplitCase{"DIRMENU", "a1=x", "", 0, kTwoLetters},
        SplitCase{"DIRMENU", "12=x", "", 0, kTwoLetters},
        SplitCase{"DIRMENU", "path_1=x", "", 0, kNumber},
        SplitCase{"DIRMENU", "menu99999999999=x", "", 0, kNumber},
        SplitCase{"DIRMENU", "menu2147483648=x", "", 0, kNumber},
        SplitCase{"DIRMENU", "menu1.5=x", "", 0, kNumber},
        SplitCase{"DIRMENU", "menu1,000=x", "", 0, kNumber},
        SplitCase{"DIRMENU", "menu\t1=x", "", 0, kNumber},
        SplitCase{"DIRMENU", "menu+-1=x", "", 0, kNumber},
        SplitCase{"DIRMENU", "menu- 1=x", "", 0, kNumber},
        SplitCase{"DIRMENU", "", "", 0, kNoEquals},
        SplitCase{"DIRMENU", ";comment", "", 0, kNoEquals},
        SplitCase{"DIRMENU", "Buttoncount=12", "", 0, kNumber},
        SplitCase{"BUTTONBAR", " BUTTONCOUNT=3", "", 0, kNumber}));

TEST(GetAlphaNumeric, StopsAtTheFirstFaultyLine) {
    TestSession t;
    t.loadLines(testing::CrLf({"[DirMenu]", "menu1=a", "bad", "menu2=b"}));
    t.state.SectionCount = 1;
    t.state.SectionName(1) = "DIRMENU";
    t.state.SectionHeader(1) = 1;
    t.state.SectionStart(2) = 5;
    t.state.ItemNumber(4) = 77;
    GetAlphaNumeric(t.session, 1);
    EXPECT_EQ(t.state.ErrorFlag, 1);
    EXPECT_EQ(t.state.ItemNumber(2), 1);
    EXPECT_EQ(t.state.ItemNumber(4), 77) << "lines after the fault are not visited";
}

}  // namespace
}  // namespace mirquet
