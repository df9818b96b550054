// The three-way line merge: a table of small merges with their exact results, and properties
// over the real users' files.
#include "merge/lines/line_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

// One merge and its exact expected result. The fields are filled by position, so markerSize stands
// last, where its default lets a row leave it out.
struct LineMergeCase {
    const char* name;
    std::string base;
    std::string ours;
    std::string theirs;
    std::string merged;
    bool conflicted;
    int markerSize = 7;
};

class LineMergeTable : public ::testing::TestWithParam<LineMergeCase> {};

// Compares whole bytes, so line ends, a missing last line end and the marker lines all count. The
// conflicted flag is checked apart from the text.
TEST_P(LineMergeTable, GivesExactlyTheMergedText) {
    const LineMergeCase& c = GetParam();
    const LineMergeResult result = MergeLines(c.base, c.ours, c.theirs, c.markerSize);
    EXPECT_EQ(result.bytes, c.merged);
    EXPECT_EQ(result.conflicted, c.conflicted);
}

// A conflict as git marks it, with LF line ends.
std::string Conflict(const std::string& ours, const std::string& theirs) {
    // Both arguments must be whole lines with their own LF, or nothing, since no line end is added
    // between them and the markers. An empty side leaves its marker directly above the next, as in
    // deleteAgainstChangeConflicts.
    return "<<<<<<< ours\n" + ours + "=======\n" + theirs + ">>>>>>> theirs\n";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LineMergeTable,
    ::testing::Values(
        LineMergeCase{"allEmpty", "", "", "", "", false},
        LineMergeCase{"noChange", "a\nb\n", "a\nb\n", "a\nb\n", "a\nb\n", false},
        LineMergeCase{"oursAloneChanged", "a\nb\nc\n", "a\nB\nc\n", "a\nb\nc\n", "a\nB\nc\n",
                      false},
        LineMergeCase{"theirsAloneChanged", "a\nb\nc\n", "a\nb\nc\n", "a\nb\nC\n", "a\nb\nC\n",
                      false},
        LineMergeCase{"changesApartBothTaken", "1\n2\n3\n4\n5\n", "1\nTWO\n3\n4\n5\n",
                      "1\n2\n3\nFOUR\n5\n", "1\nTWO\n3\nFOUR\n5\n", false},
        LineMergeCase{"insertAndDeleteApart", "1\n2\n3\n4\n5\n6\n", "1\nnew\n2\n3\n4\n5\n6\n",
                      "1\n2\n3\n4\n6\n", "1\nnew\n2\n3\n4\n6\n", false},
        LineMergeCase{"sameChangeTakenOnce", "a\nb\nc\n", "a\nX\nc\n", "a\nX\nc\n", "a\nX\nc\n",
                      false},
        LineMergeCase{"sameInsertTakenOnce", "a\nc\n", "a\nb\nc\n", "a\nb\nc\n", "a\nb\nc\n",
                      false},
        LineMergeCase{"sameDeleteTakenOnce", "a\nb\nc\n", "a\nc\n", "a\nc\n", "a\nc\n", false},
        LineMergeCase{"differentChangesConflict", "a\nb\nc\n", "a\nX\nc\n", "a\nY\nc\n",
                      "a\n" + Conflict("X\n", "Y\n") + "c\n", true},
        LineMergeCase{"touchingChangesConflictAsInGit", "a\nb\nc\nd\n", "a\nB\nc\nd\n",
                      "a\nb\nC\nd\n", "a\n" + Conflict("B\nc\n", "b\nC\n") + "d\n", true},
        LineMergeCase{"insertsAtOnePlaceConflict", "a\nb\n", "a\nX\nb\n", "a\nY\nb\n",
                      "a\n" + Conflict("X\n", "Y\n") + "b\n", true},
        LineMergeCase{"deleteAgainstChangeConflicts", "a\nb\nc\n", "a\nc\n", "a\nB\nc\n",
                      "a\n" + Conflict("", "B\n") + "c\n", true},
        LineMergeCase{"sharedLinesStayOutsideTheMarkers", "a\nb\nc\n", "a\nx\ny\nz\nc\n",
                      "a\nx\nw\nz\nc\n", "a\nx\n" + Conflict("y\n", "w\n") + "z\nc\n", true},
        LineMergeCase{"moveAndChangeApart", "m1\nm2\nm3\nk\nl\nn\no\n", "m2\nm3\nm1\nk\nl\nn\no\n",
                      "m1\nm2\nm3\nk\nl\nn\nO\n", "m2\nm3\nm1\nk\nl\nn\nO\n", false},
        LineMergeCase{"insertionAmongEqualLinesGoesBelowThem", "1\n2\ne\ne\n", "ONE\n2\ne\ne\ne\n",
                      "1\n2\nd\ne\ne\n", "ONE\n2\nd\ne\ne\ne\n", false},
        LineMergeCase{"bothAddToAnEmptyBase", "", "a\n", "b\n", Conflict("a\n", "b\n"), true},
        LineMergeCase{"oursEmptiesTheFile", "a\nb\n", "", "a\nb\n", "", false},
        LineMergeCase{"lastLineWithoutEndKeptAsItIs", "a\nb\nc", "A\nb\nc", "a\nb\nC", "A\nb\nC",
                      false},
        LineMergeCase{"lastLineWithoutEndGetsOneBeforeAMarker", "a\nb", "a\nb\nc", "a\nb\nd",
                      "a\nb\n" + Conflict("c\n", "d\n"), true},
        LineMergeCase{"appendAfterALastLineWithoutEnd", "a\nm\nb", "a\nm\nb\nc\n", "A\nm\nb",
                      "A\nm\nb\nc\n", false},
        LineMergeCase{"sameLastLineWithoutEndAfterAConflict", "x\nend", "o\nend", "t\nend",
                      Conflict("o\n", "t\n") + "end", true},
        LineMergeCase{"markerSizeGiven", "a\n", "b\n", "c\n",
                      "<<<<<<<<<< ours\nb\n==========\nc\n>>>>>>>>>> theirs\n", true, 10},
        LineMergeCase{"markerSizeZeroIsTheDefault", "a\n", "b\n", "c\n", Conflict("b\n", "c\n"),
                      true, 0},
        LineMergeCase{"markersEndInCrLfInACrLfFile", "[s]\r\na=1\r\n", "[s]\r\na=2\r\n",
                      "[s]\r\na=3\r\n",
                      "[s]\r\n<<<<<<< ours\r\na=2\r\n=======\r\na=3\r\n>>>>>>> theirs\r\n", true},
        LineMergeCase{"crBeforeLfIsPartOfTheLine", "a\r\nb\r\n", "a\nb\r\n", "a\r\nb\r\nc\r\n",
                      "a\nb\r\nc\r\n", false}),
    testing::CaseName());

// Holds the bare file name, without its folder; File() looks it up in the sorted list.
struct RealFile {
    std::string name;
};

// The real users' files, or one name "absent" when they are not at hand.
std::vector<RealFile> RealFiles() {
    std::vector<RealFile> files;
    if (const std::string folder = testing::CorpusFolder(); !folder.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".ini" || extension == ".bar") {
                files.push_back({entry.path().filename().string()});
            }
        }
    }
    // A directory is listed in no set order. Sorting fixes which files are neighbours, so File(1)
    // and File(2) give the same pairs on each run over the same folder.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return files.empty() ? std::vector<RealFile>{{"absent"}} : files;
}

// Each line keeps its line end, so joining the lines gives the text back unchanged; Edited relies
// on this.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        // Without a further LF, find gives npos and min picks the last byte. For "a\nb" the first
        // end is 1 + 1 = 2, the second min(npos, 2) + 1 = 3, giving "a\n" and "b".
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        lines.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

// Zero-based line numbers, begin included and end not. The tag goes into the text of each edit and
// keeps the edits of the two sides different.
struct EditedRange {
    std::size_t begin;
    std::size_t end;
    std::string tag;
};

// The lines with edits in the ranges: every seventh line changed, every eleventh deleted, a
// line inserted after every thirteenth; each edit unique, so that it lines up with no other
// line.
std::string Edited(const std::vector<std::string>& lines, const std::vector<EditedRange>& ranges) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto range = std::find_if(ranges.begin(), ranges.end(),
                                        [i](const auto& r) { return i >= r.begin && i < r.end; });
        if (range == ranges.end()) {
            text += lines[i];
            continue;
        }
        // The number is that of the line in the unedited file, not in the output. So a range gets
        // the same edits whether it is applied alone or with another, and the merged text can be
        // compared with both ranges applied at once.
        const std::string mark = range->tag + " " + std::to_string(i) + "\n";
        if (i % 11 == 5) {
            continue;
        }
        text += i % 7 == 3 ? "changed by " + mark : lines[i];
        if (i % 13 == 8) {
            text += "inserted by " + mark;
        }
    }
    return text;
}

// True when every marker stands on a line of its own, in the order ours, middle, theirs.
bool MarkersWellFormed(std::string_view merged) {
    // The kind of marker due next: 0 ours, 1 middle, 2 theirs, then 0 again. Other lines have kind
    // -1 and leave it as it is.
    int expected = 0;
    for (const std::string& line : SplitLines(merged)) {
        // The side markers are matched by their start, so either line end passes; the middle one
        // is compared whole, so that a longer row of equal signs is not taken for it. All three
        // are recognised only at size 7.
        const int kind = line.starts_with("<<<<<<< ours")               ? 0
                         : line == "=======\n" || line == "=======\r\n" ? 1
                         : line.starts_with(">>>>>>> theirs")           ? 2
                                                                        : -1;
        if (kind >= 0 && kind != expected) {
            return false;
        }
        expected = kind >= 0 ? (kind + 1) % 3 : expected;
    }
    // Anything but 0 means the last conflict was left open. Text without markers passes too, so
    // the caller checks the conflicted flag as well.
    return expected == 0;
}

class RealFileMerges : public ::testing::TestWithParam<RealFile> {
  protected:
    // A skip in SetUp also keeps the test body from running, so File() is not asked for the name
    // "absent".
    void SetUp() override {
        if (testing::CorpusFolder().empty()) {
            GTEST_SKIP() << "The folder of real users' files (../shared/corpus/real) is not at "
                            "hand.";
        }
    }
    // The file of the case, and its neighbours in the folder as unrelated versions.
    std::string File(std::size_t offset = 0) const {
        static const std::vector<RealFile> files = RealFiles();
        const auto at =
            std::find_if(files.begin(), files.end(),
                         [this](const auto& file) { return file.name == GetParam().name; }) -
            files.begin();
        // The offset wraps round the list: of five files, the last (4) with offset 2 takes (4 + 2)
        // % 5 = 1, the second.
        return testing::ReadCorpusFile(
            files[(static_cast<std::size_t>(at) + offset) % files.size()].name);
    }
};

// Comparing inside EXPECT_TRUE keeps a failure from printing two whole files; the label tells
// which merge went wrong.
void ExpectClean(const LineMergeResult& result, const std::string& expected, const char* what) {
    EXPECT_FALSE(result.conflicted) << what;
    EXPECT_TRUE(result.bytes == expected) << what;
}

TEST_P(RealFileMerges, KeepTheOnlyChangeAndTheSameChange) {
    const std::string base = File();
    const std::string other = File(1);
    ExpectClean(MergeLines(base, base, base, 7), base, "merge(B, B, B) = B");
    ExpectClean(MergeLines(base, other, base, 7), other, "merge(B, O, B) = O");
    ExpectClean(MergeLines(base, base, other, 7), other, "merge(B, B, T) = T");
    ExpectClean(MergeLines(base, other, other, 7), other, "merge(B, O, O) = O");
}

TEST_P(RealFileMerges, TakeEditsOfBothSidesThatDoNotTouch) {
    const std::string base = File();
    const std::vector<std::string> lines = SplitLines(base);
    // The middle third stays unedited and keeps the two sides' changes from touching. Of 10 lines,
    // ours edits 0 to 2 and theirs 6 to 9, the remainder of the division falling to theirs.
    const std::size_t third = lines.size() / 3;
    const EditedRange oursEdits{0, third, "ours"};
    const EditedRange theirsEdits{2 * third, lines.size(), "theirs"};
    const std::string ours = Edited(lines, {oursEdits});
    const std::string theirs = Edited(lines, {theirsEdits});
    const std::string both = Edited(lines, {oursEdits, theirsEdits});
    ExpectClean(MergeLines(base, ours, theirs, 7), both, "merge(B, O, T)");
    ExpectClean(MergeLines(base, theirs, ours, 7), both, "merge(B, T, O)");
    // Here ours already holds the edits of theirs, so these are the same change on both sides and
    // must be taken once.
    ExpectClean(MergeLines(base, both, theirs, 7), both, "merge(B, O + T, T)");
}

// No exact result is known for unrelated files, so only the conflict and the order of its markers
// are checked.
TEST_P(RealFileMerges, MarkTheDifferencesOfUnrelatedFiles) {
    const LineMergeResult result = MergeLines(File(), File(1), File(2), 7);
    EXPECT_TRUE(result.conflicted);
    EXPECT_TRUE(MarkersWellFormed(result.bytes));
}

INSTANTIATE_TEST_SUITE_P(Real, RealFileMerges, ::testing::ValuesIn(RealFiles()),
                         testing::CaseName());

}  // namespace mirquet
