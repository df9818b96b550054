#include "convert/restore_ini_format.h"

#include <gtest/gtest.h>

#include "support/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;
using testing::TestSession;

TEST(RestoreIniFormat, CommentWithoutEqualsInAMenuStopsThePass) {
    TestSession t;
    EXPECT_EQ(t.convert(Command::SepToNum, CrLf({"[DirMenu]", " ", "menu=a", ";note", "menu=b"})),
              "");
    EXPECT_EQ(t.state.ErrorFlag, 1);
    ASSERT_FALSE(t.ui.messages.empty());
    EXPECT_EQ(t.ui.messages.back().title, "Ending Sub SepToNum:");
    EXPECT_EQ(t.ui.messages.back().prompt,
              "No '=' found in menu line.\r\rFile:  \rin_Sep.ini\r\rKeyword section:  "
              "\r[DIRMENU]\r\rCommand line:  \r;note\r\rPrevious line (but the order of lines may "
              "change after sorting):  \rmenu=a\r\rLine number (but line numbers change after "
              "sorting):  \r4");
}

TEST(RestoreIniFormat, NumbersGroupsAfreshAndDropsMenuBlanksOnly) {
    TestSession t;
    const std::string output =
        t.convert(Command::SepToNum, CrLf({"[DirMenu]", " ", "menu=a", " ", " ", "", "menu=b",
                                           "[Plain]", "x=1", " ", "[user]", ""}));
    EXPECT_EQ(output, CrLf({"[DirMenu]", "menu1=a", "menu2=b", "[Plain]", "x=1", "", "[user]"}));
}

}  // namespace
}  // namespace mirquet
