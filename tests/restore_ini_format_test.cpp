/*
 * Restores one small separated file and compares the whole output, covering both the new numbers
 * and the fate of blank lines.
 */
#include "convert/restore_ini_format.h"

#include <gtest/gtest.h>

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

}  // namespace mirquet
