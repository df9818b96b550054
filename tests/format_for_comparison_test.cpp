#include "convert/format_for_comparison.h"

#include <gtest/gtest.h>

#include "support/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;
using testing::TestSession;

struct FaultCase {
    const char* name;
    std::string input;
    std::string prompt;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class FormatFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FormatFaults, StopTheConversionWithNothingWritten) {
    TestSession t;
    EXPECT_EQ(t.convert(Command::NumToSep, GetParam().input), "");
    EXPECT_EQ(t.state.ErrorFlag, 1);
    ASSERT_FALSE(t.ui.messages.empty());
    EXPECT_EQ(t.ui.messages.back().title, "Ending Sub GetAlphaNumeric:");
    EXPECT_EQ(t.ui.messages.back().prompt, GetParam().prompt);
}

const std::string kDetails = "\r\rFile:  \rin.ini\r\rKeyword section:  \r";
const std::string kPrevious =
    "\r\rPrevious line (but the order of lines may change after sorting):  \r";
const std::string kLine = "\r\rLine number (but line numbers change after sorting):  \r";

INSTANTIATE_TEST_SUITE_P(
    Table, FormatFaults,
    ::testing::Values(
        // Line numbers count the store in section order: [A] moved to the top.
        FaultCase{"numberInTheRearrangedStore",
                  CrLf({"[Z]", "z=1", "[DirMenu]", "menu1=a", "cmd=x", "[A]", "a=1"}),
                  "Unable to read menu item number." + kDetails +
                      "[DIRMENU]\r\rCommand line:  \rcmd=x" + kPrevious + "menu1=a" + kLine + "5"},
        FaultCase{"blankLinesAtTheEndOfAMenu", CrLf({"[A]", "a=1", "[user]", "menu1=a", ""}),
                  "No '=' found in menu command." + kDetails + "[USER]" + kPrevious + "menu1=a" +
                      kLine + "5"},
        FaultCase{"commentWithoutEqualsInAMenu", CrLf({"[DirMenu]", "; note", "menu1=a"}),
                  "No '=' found in menu command." + kDetails +
                      "[DIRMENU]\r\rCommand line:  \r; note" + kPrevious + "[DirMenu]" + kLine +
                      "2"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(FormatForComparison, EqualSettingsAndMenuLinesKeepTheirInputOrder) {
    TestSession t;
    const std::string output = t.convert(
        Command::NumToSep,
        CrLf({"[A]", "key=1", "KEY=1", "Key=1", "[DirMenu]", "menu1=b", "MENU1=a", "Menu1=c"}));
    EXPECT_EQ(output, CrLf({"[A]", "key=1", "KEY=1", "Key=1", "[DirMenu]", " ", "menu=b", "MENU=a",
                            "Menu=c"}));
}

TEST(FormatForComparison, EverySectionInNameOrderIsWrittenWhole) {
    TestSession t;
    const std::string output =
        t.convert(Command::NumToSep, CrLf({"[c]", "[b]", "", "[DirMenu]", "[a]", "x=1"}));
    EXPECT_EQ(output, CrLf({"[a]", "x=1", "[b]", "[c]", "", "[DirMenu]"}));
}

}  // namespace
}  // namespace mirquet
