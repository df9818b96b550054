// Renumbering menus after a merge's conflicts were settled by hand: gaps and doubled numbers
// closed, button counts set, everything else byte for byte, and a file with markers refused.
#include "merge/renumber.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text/file_forms.h"
#include "support/file_bytes.h"
#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

// The table cases each give RenumberMenus one input and compare the whole output, so a stray
// change to a line end or to another section fails as surely as a wrong number. Line ends are
// spelled out in the strings for that reason. The single tests after the table cover what it
// leaves out: another encoding, input that must come back unchanged, and refusal, which is told by
// a set markerLine and empty bytes.
struct RenumberCase {
    std::string name;
    std::string input;
    std::string expected;
};

class Renumbering : public ::testing::TestWithParam<RenumberCase> {};

TEST_P(Renumbering, NumbersEveryMenuInItsOrder) {
    const Renumbered result = RenumberMenus(GetParam().input);
    // A refusal also leaves the bytes empty, so this check tells a refused input from one numbered
    // wrongly.
    EXPECT_FALSE(result.markerLine);
    EXPECT_EQ(result.bytes, GetParam().expected);
}

// Old numbers tie an item's lines together, but a repeated key starts a new item: the second menu2
// becomes menu3, which pushes D from 3 to 4. In the cases with lines apart, cmd1 still goes with
// menu1 although another item's first line stands between them.
const RenumberCase kRenumberCases[] = {
    {"a gap closes", "[DirMenu]\r\nmenu1=A\r\ncmd1=a\r\nmenu3=B\r\ncmd3=b\r\n",
     "[DirMenu]\r\nmenu1=A\r\ncmd1=a\r\nmenu2=B\r\ncmd2=b\r\n"},
    {"both versions of an item kept from a conflict: two items",
     "[user]\nmenu1=A\ncmd1=a\nmenu2=B\ncmd2=b\nmenu2=C\ncmd2=c\nmenu3=D\n",
     "[user]\nmenu1=A\ncmd1=a\nmenu2=B\ncmd2=b\nmenu3=C\ncmd3=c\nmenu4=D\n"},
    {"items numbered in the order their first lines stand",
     "[DirMenu]\nmenu5=A\ncmd5=a\nmenu2=B\ncmd2=b\n",
     "[DirMenu]\nmenu1=A\ncmd1=a\nmenu2=B\ncmd2=b\n"},
    {"the button count set to the buttons",
     "[Buttonbar]\nButtoncount=5\nbutton1=a\ncmd1=a\nbutton4=b\ncmd4=b\n",
     "[Buttonbar]\nButtoncount=2\nbutton1=a\ncmd1=a\nbutton2=b\ncmd2=b\n"},
    {"other sections and numbered lists stay",
     "[Configuration]\nA=1\n[ListerPlugins]\n0=a\n2=b\n[DirMenu]\nmenu2=A\n",
     "[Configuration]\nA=1\n[ListerPlugins]\n0=a\n2=b\n[DirMenu]\nmenu1=A\n"},
    {"a last line without a line end keeps none", "[DirMenu]\nmenu2=A\ncmd2=a",
     "[DirMenu]\nmenu1=A\ncmd1=a"},
    {"an item whose lines stand apart stays one item", "[user]\nmenu1=A\nmenu2=B\ncmd1=a\ncmd2=b\n",
     "[user]\nmenu1=A\nmenu2=B\ncmd1=a\ncmd2=b\n"},
    {"an item whose lines stand apart keeps them when numbered anew",
     "[Buttonbar]\nButtoncount=2\nbutton1=a\nbutton3=b\ncmd1=a\ncmd3=b\n",
     "[Buttonbar]\nButtoncount=2\nbutton1=a\nbutton2=b\ncmd1=a\ncmd2=b\n"},
};
INSTANTIATE_TEST_SUITE_P(Menus, Renumbering, ::testing::ValuesIn(kRenumberCases),
                         testing::CaseName());

TEST(Renumber, KeepsAUtf16FileUtf16) {
    // Both texts go through EncodeFile, so the comparison is of encoded bytes, and the right text
    // in another encoding would fail.
    const std::string input = EncodeFile("[DirMenu]\r\nmenu2=Загрузки\r\n", Encoding::Utf16Le);
    EXPECT_EQ(RenumberMenus(input).bytes,
              EncodeFile("[DirMenu]\r\nmenu1=Загрузки\r\n", Encoding::Utf16Le));
}

TEST(Renumber, GivesANumberedFileBackByteForByte) {
    // One input mixes a UTF-8 byte order mark, a lone CR, CRLF and a last line without an end. The
    // bracket after \xBF also ends that escape; a hex digit there would be read into it.
    const std::string input =
        "\xEF\xBB\xBF[DirMenu]\r\nmenu1=A\rcmd1=a\r\n[Buttonbar]\r\nButtoncount=1\r\nbutton1=x";
    EXPECT_EQ(RenumberMenus(input).bytes, input);
}

// Real files that the file manager numbered, some with items whose lines stand apart.
TEST(Renumber, GivesRealNumberedFilesBackByteForByte) {
    const std::string corpus = testing::CorpusFolder();
    if (corpus.empty()) {
        GTEST_SKIP() << "the real users' files are not at hand (../shared/corpus/real)";
    }
    for (const char* name :
         {"ini-003.ini", "ini-007.ini", "ini-031.ini", "bar-004.bar", "bar-006.bar"}) {
        const std::string bytes = testing::ReadBytes(std::filesystem::path(corpus) / name);
        // EXPECT lets the loop go on after a mismatch, so one run names every file that differs.
        EXPECT_EQ(RenumberMenus(bytes).bytes, bytes) << name;
    }
}

TEST(Renumber, RefusesAFileThatStillHoldsConflictMarkers) {
    const Renumbered result = RenumberMenus(
        "[DirMenu]\nmenu1=A\n<<<<<<< ours\nmenu2=B\n=======\nmenu2=C\n>>>>>>> theirs\n");
    // Lines count from 1: the section header is 1, menu1 is 2, and the opening marker is 3.
    EXPECT_EQ(result.markerLine, 3U);
    EXPECT_TRUE(result.bytes.empty());
}

}  // namespace mirquet
