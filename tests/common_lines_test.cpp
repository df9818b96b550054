// The base of a first sync: what two copies hold alike, section by section, and menus item by
// item whatever their numbers; and over the real files, a first sync of a copy with one whose
// hotlist gained an entry at its top gives that copy cleanly.
#include "merge/common_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "document/text.h"
#include "merge/merge.h"
#include "merge/renumber.h"
#include "platform/text/file_forms.h"
#include "support/edited_copies.h"
#include "support/file_bytes.h"
#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

// One pair of copies and the base expected from them. The order of a and b matters: the result
// takes its order of entries, the spelling of its section names, its line ends and its encoding
// from a.
struct CommonCase {
    std::string name;
    std::string a;
    std::string b;
    std::string common;
};

namespace {

// The name of a case becomes part of the test's name through CaseName below, so a failure tells
// which rule was broken.
class CommonLinesCases : public ::testing::TestWithParam<CommonCase> {};

TEST_P(CommonLinesCases, HoldWhatBothCopiesHoldAlike) {
    EXPECT_EQ(CommonLines(GetParam().a, GetParam().b), GetParam().common);
}

// Menu items match by content, not by number. With A, Old, B in the first copy and New, A, B in
// the second, A and B remain and become items 1 and 2. An entry whose command differs keeps its
// caption alone. A submenu that only one copy has takes its entries and its closing -- with it, so
// q under -U does not match q under -T. Buttoncount follows the result: 3 and 2 buttons with one
// in common give 1.
INSTANTIATE_TEST_SUITE_P(
    CommonLines, CommonLinesCases,
    ::testing::Values(
        CommonCase{"the lines both hold in order", "; mine\n[Configuration]\nA=1\nB=2\nC=3\n",
                   "; mine\n[Configuration]\nA=1\nB=5\nC=3\nD=4\n",
                   "; mine\n[Configuration]\nA=1\nC=3\n"},
        CommonCase{"a line held in another section is held by neither", "[One]\nx=1\n[Two]\ny=2\n",
                   "[Two]\nx=1\n[One]\ny=2\n", "[One]\n[Two]\n"},
        CommonCase{"a section that one copy holds is left out", "[One]\nx=1\n[Mine]\nz=3\n",
                   "[Theirs]\nw=4\n[ONE]\nx=1\n", "[One]\nx=1\n"},
        CommonCase{"no section in common: no base", "[One]\nx=1\n", "[Two]\nx=1\n", ""},
        CommonCase{"no section at all: no base", "x=1\n", "x=1\n", ""},
        CommonCase{"menu items held whatever their numbers, numbered anew",
                   "[DirMenu]\nmenu1=A\ncmd1=cd A\nmenu2=Old\ncmd2=cd O\nmenu3=B\ncmd3=cd B\n",
                   "[DirMenu]\nmenu1=New\ncmd1=cd N\nmenu2=A\ncmd2=cd A\nmenu3=B\ncmd3=cd B\n",
                   "[DirMenu]\nmenu1=A\ncmd1=cd A\nmenu2=B\ncmd2=cd B\n"},
        CommonCase{"an entry held differently, and moved, keeps the fields held alike",
                   "[DirMenu]\nmenu1=A\ncmd1=cd A\nmenu2=B\ncmd2=cd B\n",
                   "[DirMenu]\nmenu1=B\ncmd1=cd B\nmenu2=A\ncmd2=cd X\n",
                   "[DirMenu]\nmenu1=A\nmenu2=B\ncmd2=cd B\n"},
        CommonCase{"an entry held twice by one copy is the one held alike",
                   "[DirMenu]\nmenu1=A\ncmd1=cd 2\nmenu2=A\ncmd2=cd 1\n",
                   "[DirMenu]\nmenu1=A\ncmd1=cd 1\n", "[DirMenu]\nmenu1=A\ncmd1=cd 1\n"},
        CommonCase{"submenus are held only with their own entries and end",
                   "[DirMenu]\nmenu1=-A\nmenu2=x\ncmd2=cd x\nmenu3=--\nmenu4=-U\nmenu5=q\n"
                   "cmd5=cd q\nmenu6=--\n",
                   "[DirMenu]\nmenu1=-B\nmenu2=y\ncmd2=cd y\nmenu3=--\nmenu4=-T\nmenu5=q\n"
                   "cmd5=cd q\nmenu6=--\n",
                   "[DirMenu]\n"},
        CommonCase{"a submenu's end is held with the end of the same submenu",
                   "[DirMenu]\nmenu1=d\ncmd1=cd d\nmenu2=-U\nmenu3=--\nmenu4=-T\nmenu5=s\n"
                   "cmd5=cd s\nmenu6=--\nmenu7=e\ncmd7=cd e\n",
                   "[DirMenu]\nmenu1=-S\nmenu2=p\ncmd2=cd p\nmenu3=--\nmenu4=e\ncmd4=cd e\n"
                   "menu5=-U\nmenu6=p\ncmd6=cd p\nmenu7=--\n",
                   "[DirMenu]\nmenu1=-U\nmenu2=--\nmenu3=e\ncmd3=cd e\n"},
        CommonCase{"a button held differently keeps what it holds alike",
                   "[Buttonbar]\nButtoncount=1\nbutton1=a.exe\ncmd1=a\niconic1=0\n",
                   "[Buttonbar]\nButtoncount=1\nbutton1=a.exe\ncmd1=b\niconic1=0\n",
                   "[Buttonbar]\nButtoncount=1\nbutton1=a.exe\niconic1=0\n"},
        CommonCase{"an entry held differently in the same order",
                   "[DirMenu]\nmenu1=A\ncmd1=cd A\nmenu2=B\ncmd2=cd B\n",
                   "[DirMenu]\nmenu1=A\ncmd1=cd X\nmenu2=B\ncmd2=cd B\n",
                   "[DirMenu]\nmenu1=A\nmenu2=B\ncmd2=cd B\n"},
        CommonCase{"a button bar counts the buttons it keeps",
                   "[Buttonbar]\nButtoncount=3\nbutton1=a.exe\ncmd1=a\nbutton2=b.exe\ncmd2=b\n"
                   "button3=c.exe\ncmd3=c\n",
                   "[Buttonbar]\nButtoncount=2\nbutton1=d.exe\ncmd1=d\nbutton2=a.exe\ncmd2=a\n",
                   "[Buttonbar]\nButtoncount=1\nbutton1=a.exe\ncmd1=a\n"},
        CommonCase{"a numbered list stays numbered from its first number",
                   "[ListerPlugins]\n0=a.wlx\n1=b.wlx\n1_detect=B\n2=c.wlx\n",
                   "[ListerPlugins]\n0=a.wlx\n1=c.wlx\n", "[ListerPlugins]\n0=a.wlx\n1=c.wlx\n"},
        CommonCase{"in the first copy's line ends", "[One]\r\nx=1\r\ny=2\r\n", "[One]\nx=1\n",
                   "[One]\r\nx=1\r\n"},
        CommonCase{"in the first copy's encoding",
                   EncodeFile("[One]\nx=\xD0\x96\ny=2\n", Encoding::Utf16Le), "[One]\nx=1\ny=2\n",
                   EncodeFile("[One]\ny=2\n", Encoding::Utf16Le)}),
    testing::CaseName());

TEST(CommonLines, An8BitCopyAndAUnicodeCopyCompareAsTextInTheCodePage) {
    // E9 is the accented e in code page 1252, and C3 A9 is the same letter in UTF-8, which
    // EncodeFile turns into UTF-16. The captions are therefore equal as text though not as bytes,
    // and only the folder of the first item differs.
    const std::string eightBit = "[DirMenu]\nmenu1=Caf\xE9\ncmd1=cd a\nmenu2=B\ncmd2=cd b\n";
    const std::string utf16 = EncodeFile(
        "[DirMenu]\nmenu1=Caf\xC3\xA9\ncmd1=cd x\nmenu2=B\ncmd2=cd b\n", Encoding::Utf16Le);
    // The entry that the copies hold differently keeps its caption, so that the merge conflicts
    // on its folder rather than keeping it twice.
    EXPECT_EQ(CommonLines(eightBit, utf16, 1252),
              EncodeFile("[DirMenu]\nmenu1=Caf\xC3\xA9\nmenu2=B\ncmd2=cd b\n", Encoding::Utf8Bom));
    // With the Unicode copy first, the base takes that copy's encoding. With the 8-bit copy first,
    // as above, it is written as UTF-8 with a byte order mark instead of in the code page.
    EXPECT_EQ(CommonLines(utf16, eightBit, 1252),
              EncodeFile("[DirMenu]\nmenu1=Caf\xC3\xA9\nmenu2=B\ncmd2=cd b\n", Encoding::Utf16Le));
    // The base has menu1 without a cmd1, so cd a and cd x are two different additions at the same
    // place, which the merge cannot settle by itself.
    const MergeResult merged =
        MergeFiles(CommonLines(eightBit, utf16, 1252), eightBit, utf16, {.codePage = 1252});
    EXPECT_TRUE(merged.conflicted);
}

// The lines of the text, split at LF, with a CR before it left on the line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The step moves start past the LF before the next search uses it. Text after the last LF is
    // not returned: "a\nb" gives only "a", and a text without any LF gives no lines.
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The header line of the file's hotlist as the file writes it, or empty.
std::string HotlistHeader(const std::string& bytes) {
    // The bytes are decoded first, since a UTF-16 file would not split at LF or match the name.
    // The comparison ignores case, but the line comes back in the file's own spelling, because the
    // test below looks for it in the file.
    for (std::string line : LinesOf(DecodeFile(bytes).text)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (UpperCase(line) == "[DIRMENU]") {
            return line;
        }
    }
    return {};
}

// Where the texts part: the first line that differs, in each; empty where they are equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
    const std::vector<std::string> aLines = LinesOf(DecodeFile(a).text);
    const std::vector<std::string> bLines = LinesOf(DecodeFile(b).text);
    for (std::size_t i = 0; i < std::max(aLines.size(), bLines.size()); ++i) {
        const std::string aLine = i < aLines.size() ? aLines[i] : "(none)";
        const std::string bLine = i < bLines.size() ? bLines[i] : "(none)";
        if (aLine != bLine) {
            return "line " + std::to_string(i + 1) + ": " + aLine + " | " + bLine;
        }
    }
    // Equal lines can still come from unequal files, for instance in another encoding, or with
    // text after the last LF, which LinesOf leaves out.
    return a == b ? "" : "the same lines in other bytes";
}

TEST(CommonLinesOfRealFiles, AFirstSyncWithAnEntryAddedAtTheTopOfTheHotlistGivesThatCopy) {
    if (testing::CorpusFolder().empty()) {
        GTEST_SKIP() << "the real users' files are not at hand";
    }
    // Counts the files that were really tested, so that a folder where none has a hotlist fails at
    // the end instead of passing unnoticed.
    int tried = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testing::CorpusFolder())) {
        const std::string original = testing::ReadBytes(entry.path());
        // Each call of Inserted below puts its line directly under this header. That is why cmd1
        // goes in first and menu1 second: menu1 ends up above it. Number 1 may then occur twice
        // until RenumberMenus numbers the items again.
        const std::string header = HotlistHeader(original);
        if (header.empty()) {
            continue;
        }
        ++tried;
        // Every entry below the new one changes its number, as the file manager saves it.
        const std::string added =
            RenumberMenus(
                testing::Inserted(testing::Inserted(original, header, "cmd1=cd C:\\Mirquet"),
                                  header, "menu1=Mirquet"))
                .bytes;
        SCOPED_TRACE(entry.path().filename().string());
        // Each file is tried both ways, with the new entry in our copy and in theirs. The pairs
        // hold pointers, so the file contents are not copied.
        for (const auto& [ours, theirs] : {std::pair(&original, &added), {&added, &original}}) {
            // The new entry is in one copy only, so the base lacks it and the merge sees an
            // addition on that side. All that the copies share is in the base and stays, so either
            // way the result has to be the copy with the entry.
            const MergeResult merged = MergeFiles(CommonLines(*ours, *theirs), *ours, *theirs, {});
            EXPECT_FALSE(merged.conflicted);
            // Comparing through FirstDifference makes a failure show one pair of lines instead of
            // two whole files.
            EXPECT_EQ(FirstDifference(merged.bytes, added), "");
        }
    }
    EXPECT_GT(tried, 0);
}

}  // namespace
}  // namespace mirquet
