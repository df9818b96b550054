/*
 * Checks how GetAlphaNumeric splits the part of a menu line left of "=" into a key prefix and an
 * item number, and which message it shows when it can't. A test loads a small file into a session,
 * fills in the section bounds that the function reads, calls it for section 1, then looks at the
 * state's entries by line number. The table covers single lines, good and faulty; the last test
 * covers where the function stops when a faulty line has others after it.
 */
#include "convert/menu_keys.h"

#include <gtest/gtest.h>

#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

using testing::TestSession;

// One row of the table. An empty fault means that the line must split, and then key and number are
// compared; otherwise only the fault is, and key and number go unread.
struct SplitCase {
    std::string name;  // the section and the line
    std::string section;
    std::string line;
    std::string key;     // expected key prefix, when the line splits
    int32_t number = 0;  // expected item number
    std::string fault;   // expected message, when it does not
};

// A case named by its section and line.
SplitCase Split(std::string section, std::string line, std::string key, int32_t number,
                std::string fault = "") {
    // Built before the return below moves section and line away.
    std::string name = "[" + section + "] " + line;
    return {std::move(name), std::move(section), std::move(line), std::move(key),
            number,          std::move(fault)};
}

class Splits : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splits, GivesKeyPrefixAndItemNumberOrTheFault) {
    const SplitCase& c = GetParam();
    TestSession t;
    t.state.InputIniPath = "C:\\Wincmd.ini";
    // The third line would split well, but it lies outside the section's bounds set below, so it
    // can't affect the outcome.
    t.loadLines(testing::CrLf({"[" + c.section + "]", c.line, "menu9=after"}));
    t.state.SectionCount = 1;
    t.state.SectionName(1) = c.section;
    t.state.SectionHeader(1) = 1;
    t.state.SectionStart(1) = 1;
    t.state.SectionStart(2) = 3;  // the body is line 2 alone
    GetAlphaNumeric(t.session, 1);
    if (c.fault.empty()) {
        EXPECT_EQ(t.state.ErrorFlag, 0);
        // Results are stored under the number of the line in the file, so the only body line is
        // found at 2.
        EXPECT_EQ(t.state.ItemKey(2), c.key);
        EXPECT_EQ(t.state.ItemNumber(2), c.number);
        EXPECT_TRUE(t.ui.messages.empty());
        return;
    }
    EXPECT_EQ(t.state.ErrorFlag, 1);
    // A line without "=" is one that the file manager ignores: the No to the question comes first.
    ASSERT_EQ(t.ui.messages.size(), c.line.find('=') == std::string::npos ? 2U : 1U);
    // The fault is the last message in both cases, so back() finds it whether or not a question
    // came before.
    EXPECT_EQ(t.ui.messages.back(), testing::Shown({.title = "Ending Sub GetAlphaNumeric:",
                                                    .message = c.fault,
                                                    .file = "C:\\Wincmd.ini",
                                                    .section = c.section,
                                                    .commandLine = c.line,
                                                    .previousLine = "[" + c.section + "]",
                                                    .lineNumber = 2}));
}

const std::string kNoEquals = "No '=' found in menu command.";
const std::string kTwoLetters = "Expected at least 2 alphabetic characters to the left of '='.";
const std::string kNumber = "Unable to read menu item number.";

// The key runs through the last letter before the first "=", and the rest must be a 32-bit integer
// with an optional sign. So "1a2" gives "1a" and 2, "param3=a=b" gives 3, and "path_1" fails
// because "_1" is left over. 2147483647 is read, one more is a fault. Buttoncount has no number
// and gets 0, but only in BUTTONBAR and without leading blanks; RedirectSection gets 0 even with
// them.
INSTANTIATE_TEST_SUITE_P(
    Table, Splits,
    ::testing::Values(
        Split("DIRMENU", "menu12=C:\\Work", "menu", 12),
        Split("DIRMENU", "cmd12=cd C:\\Work", "cmd", 12),
        Split("DIRMENU", "param3=a=b", "param", 3), Split("DIRMENU", "Menu 3 =x", "Menu", 3),
        Split("DIRMENU", "1a2=x", "1a", 2), Split("DIRMENU", "menu-3=x", "menu", -3),
        Split("DIRMENU", "menu+4=x", "menu", 4),
        Split("DIRMENU", "menu2147483647=x", "menu", 2147483647),
        Split("DIRMENU", "menu-2147483648=x", "menu", INT32_MIN),
        Split("DIRMENU", ";menu4=x", ";menu", 4), Split("DIRMENU", "  menu5=x", "  menu", 5),
        Split("BUTTONBAR", "Buttoncount=12", "Buttoncount", 0),
        Split("DIRMENU", "RedirectSection=%COMMANDER_PATH%\\dirmenu.ini", "RedirectSection", 0),
        Split("USER", "  redirectsection=x", "  redirectsection", 0),
        Split("DIRMENU", "cmd=x", "", 0, kNumber), Split("DIRMENU", "a1=x", "", 0, kTwoLetters),
        Split("DIRMENU", "12=x", "", 0, kTwoLetters), Split("DIRMENU", "path_1=x", "", 0, kNumber),
        Split("DIRMENU", "menu99999999999=x", "", 0, kNumber),
        Split("DIRMENU", "menu2147483648=x", "", 0, kNumber),
        Split("DIRMENU", "menu1.5=x", "", 0, kNumber),
        Split("DIRMENU", "menu1,000=x", "", 0, kNumber),
        Split("DIRMENU", "menu\t1=x", "", 0, kNumber),
        Split("DIRMENU", "menu+-1=x", "", 0, kNumber),
        Split("DIRMENU", "menu- 1=x", "", 0, kNumber), Split("DIRMENU", "", "", 0, kNoEquals),
        Split("DIRMENU", ";comment", "", 0, kNoEquals),
        Split("DIRMENU", "Buttoncount=12", "", 0, kNumber),
        Split("BUTTONBAR", " BUTTONCOUNT=3", "", 0, kNumber)));

TEST(GetAlphaNumeric, StopsAtTheFirstFaultyLine) {
    TestSession t;
    t.loadLines(testing::CrLf({"[DirMenu]", "menu1=a", "bad", "menu2=b"}));
    t.state.SectionCount = 1;
    t.state.SectionName(1) = "DIRMENU";
    t.state.SectionHeader(1) = 1;
    // One past the last of the four lines, so the section reaches to the end of the file.
    t.state.SectionStart(2) = 5;
    t.state.ItemNumber(4) = 77;
    GetAlphaNumeric(t.session, 1);
    EXPECT_EQ(t.state.ErrorFlag, 1);
    EXPECT_EQ(t.state.ItemNumber(2), 1);
    EXPECT_EQ(t.state.ItemNumber(4), 77) << "lines after the fault are not visited";
}

}  // namespace mirquet
