#include "convert/restore_ini_format.h"

#include <gtest/gtest.h>

#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

using testing::CrLf;
using testing::TestSession;

TEST(RestoreIniFormat, NumbersGroupsAfreshAndDropsMenuBlanksOnly) {
    TestSession t;
    const std::string output =
        t.convert(Command::SepToNum, CrLf({"[DirMenu]", " ", "menu=a", " ", " ", "", "menu=b",
                                           "[Plain]", "x=1", " ", "[user]", ""}));
    // The blank under [Plain] stays, without its space.
    EXPECT_EQ(output, CrLf({"[DirMenu]", "menu1=a", "menu2=b", "[Plain]", "x=1", "", "[user]"}));
}

// A menu whose keys carry item numbers and that holds no separator line was never formatted.
struct NumberedCase {
    const char* name;
    std::string input;
    std::string restored;  // empty: refused
};

class NumberedMenus : public ::testing::TestWithParam<NumberedCase> {};

TEST_P(NumberedMenus, AreRefusedBeforeAnythingIsWritten) {
    TestSession t;
    t.fileSystem.files["in_Sep.ini"] = GetParam().input;
    Convert(t.session, Command::SepToNum, "in_Sep.ini", std::string("out.ini"));
    if (!GetParam().restored.empty()) {
        EXPECT_EQ(t.state.ErrorFlag, 0);
        EXPECT_EQ(t.fileSystem.files["out.ini"], GetParam().restored);
        return;
    }
    EXPECT_EQ(t.state.ErrorFlag, 1);
    EXPECT_EQ(t.ui.messages,
              std::vector{testing::Shown(
                  {.title = "Ending SepToNum:",
                   .message = "The input file is not formatted for comparison: its menus are "
                              "numbered. Restore a file that Format wrote.",
                   .file = "in_Sep.ini",
                   .section = "BUTTONBAR"})});
    EXPECT_FALSE(t.fileSystem.files.contains("out.ini"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberedMenus,
    ::testing::Values(
        // Blank lines between the buttons are no separator lines.
        NumberedCase{"numberedWithBlankLines",
                     CrLf({"[DirMenu]", " ", "menu=a", "[Buttonbar]", "Buttoncount=2", "",
                           "button1=a", "", "button2=b"}),
                     ""},
        // A number typed into a formatted file is numbered again, as always.
        NumberedCase{"aNumberBesideSeparators",
                     CrLf({"[Buttonbar]", " ", "Buttoncount=1", " ", "button3=a"}),
                     CrLf({"[Buttonbar]", "Buttoncount=1", "button31=a"})},
        // An editor that removes trailing spaces leaves empty separators and no numbers.
        NumberedCase{"separatorsEmptiedByAnEditor",
                     CrLf({"[Buttonbar]", "", "Buttoncount=2", "", "button=a", "", "button=b"}),
                     CrLf({"[Buttonbar]", "Buttoncount=2", "button1=a", "button2=b"})}),
    testing::CaseName());

}  // namespace mirquet
