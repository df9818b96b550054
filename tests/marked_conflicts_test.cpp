// The conflicts of a merged file read back for a user to settle, and the file settled: where each
// conflict stands, what each side holds, and the file with the chosen lines, numbered again.
#include "merge/marked_conflicts.h"

#include <gtest/gtest.h>

#include "platform/text/file_forms.h"
#include "testing/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;

// Holds one conflict of each shape: a setting that both sides changed, a block with nothing on the
// theirs side, and a block with nothing on the ours side whose theirs side is a whole section. The
// item after the second conflict is numbered 3, so leaving menu2 out opens a gap that the settled
// file has to close.
const std::string kMerged = CrLf({"[Configuration]",
                                  "<<<<<<< ours",
                                  "A=1",
                                  "=======",
                                  "A=2",
                                  ">>>>>>> theirs",
                                  "B=1",
                                  "[DirMenu]",
                                  "menu1=Docs",
                                  "cmd1=cd D:\\Docs",
                                  "<<<<<<< ours",
                                  "menu2=Songs",
                                  "cmd2=cd F:\\Songs",
                                  "=======",
                                  ">>>>>>> theirs",
                                  "menu3=Games",
                                  "cmd3=cd G:\\",
                                  "<<<<<<< ours",
                                  "=======",
                                  "[Extra]",
                                  "X=1",
                                  ">>>>>>> theirs"});

TEST(MarkedConflicts, TellWhereEachStandsAndWhatEachSideHolds) {
    const std::vector<MarkedConflict> conflicts = MarkedConflicts(kMerged);
    ASSERT_EQ(conflicts.size(), 3U);
    EXPECT_EQ(conflicts[0].section, "[Configuration]");
    // The text of a side comes back with "\n" line ends, although the merged file is built with
    // CrLf.
    EXPECT_EQ(conflicts[0].ours, "A=1\n");
    EXPECT_EQ(conflicts[0].theirs, "A=2\n");
    EXPECT_EQ(conflicts[1].section, "[DirMenu]");
    EXPECT_EQ(conflicts[1].ours, "menu2=Songs\ncmd2=cd F:\\Songs\n");
    // A side without lines is the empty string, not a lone line end.
    EXPECT_EQ(conflicts[1].theirs, "");
    // A section that one side added whole is named by its own header.
    EXPECT_EQ(conflicts[2].section, "[Extra]");
}

TEST(MarkedConflicts, SettledFileHoldsTheChosenLinesWithItsMenusNumberedAgain) {
    // Choices go to the conflicts by position: the first keeps A=2, the second drops menu2 and the
    // third leaves [Extra] out. With menu2 gone, menu3 and cmd3 both become number 2.
    EXPECT_EQ(Settled(kMerged, std::vector{KeptSide::Theirs, KeptSide::Theirs, KeptSide::Ours}),
              CrLf({"[Configuration]", "A=2", "B=1", "[DirMenu]", "menu1=Docs", "cmd1=cd D:\\Docs",
                    "menu2=Games", "cmd2=cd G:\\"}));
    // One choice for three conflicts is a caller's error and throws, so no half settled file is
    // returned.
    EXPECT_THROW(Settled(kMerged, std::vector{KeptSide::Ours}), std::logic_error);
}

TEST(MarkedConflicts, SettledFileKeepsItsForm) {
    const std::string merged =
        EncodeFile("[Configuration]\n<<<<<<< ours\nA=\xc3\xa9\n=======\nA=2\n>>>>>>> theirs\n",
                   Encoding::Utf16Le);
    // The side is read as UTF-8, where the accented letter takes two bytes, while the settled file
    // goes back to UTF-16.
    EXPECT_EQ(MarkedConflicts(merged)[0].ours, "A=\xc3\xa9\n");
    EXPECT_EQ(Settled(merged, std::vector{KeptSide::Ours}),
              EncodeFile("[Configuration]\nA=\xc3\xa9\n", Encoding::Utf16Le));
}

}  // namespace
}  // namespace mirquet
