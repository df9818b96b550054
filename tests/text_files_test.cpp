/*
 * Exercises TextFiles on an in-memory file system: reading by line and by byte, and output that
 * reaches its target only on commit. The caller picks a file number when opening, and later reads,
 * writes, closes and commits go through that number. A refused opening returns false and leaves
 * its cause in failureReason(). State also carries over between calls: what a reading or exists()
 * saw of a path binds the next opening of that path for writing, so the order of calls in these
 * tests matters.
 */
#include "platform/files/text_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/named_cases.h"
#include "testing/memory_file_system.h"

namespace mirquet {

using testing::MemoryFileSystem;

// Asks atEnd() before each read, because past the end readLine() returns an empty text that looks
// just like an empty line. A number that is not open counts as at its end, so the result is then
// empty.
std::vector<std::string> ReadAllLines(TextFiles& files, int number) {
    std::vector<std::string> lines;
    while (!files.atEnd(number)) {
        lines.push_back(files.readLine(number));
    }
    return lines;
}

struct LineEndCase {
    const char* name;
    // A std::string and not a C string, so that a case can hold a NUL byte.
    std::string bytes;
    std::vector<std::string> lines;
};

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, SplitByTheFilesOwnLineEnds) {
    MemoryFileSystem fileSystem;
    fileSystem.files["f"] = GetParam().bytes;
    TextFiles files(fileSystem);
    ASSERT_TRUE(files.openForReading(1, "f"));
    EXPECT_EQ(ReadAllLines(files, 1), GetParam().lines);
}

// A file that contains a CR is split at CR or CR LF, and an LF alone is then content: a, CR, b,
// LF, c gives two lines. Only a file without any CR is split at LF. A line end at the very end
// opens no further line. The nul case passes its length of 4, since the literal would otherwise
// stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEnds,
    ::testing::Values(LineEndCase{"crLf", "a\r\nb", {"a", "b"}},
                      LineEndCase{"finalCrLf", "a\r\n", {"a"}},
                      LineEndCase{"emptyLineBeforeFinalCrLf", "a\r\n\r\n", {"a", ""}},
                      LineEndCase{"crAlone", "a\rb", {"a", "b"}},
                      LineEndCase{"lfInsideACrFile", "a\rb\nc", {"a", "b\nc"}},
                      LineEndCase{"crCrLf", "a\r\r\nb", {"a", "", "b"}},
                      LineEndCase{"empty", "", {}}, LineEndCase{"lfFile", "a\nb", {"a", "b"}},
                      LineEndCase{"lfFileFinalLf", "a\n\n", {"a", ""}},
                      LineEndCase{"lfAlone", "\n", {""}},
                      LineEndCase{"lfFileKeepsOtherControls", "a\x0B\nb\x0C", {"a\x0B", "b\x0C"}},
                      LineEndCase{"nul", std::string("x\0y\r", 4), {std::string("x\0y", 3)}}),
    testing::CaseName());

TEST(TextFiles, ReadsCharactersOneByteAtATime) {
    MemoryFileSystem fileSystem;
    fileSystem.files["f"] = "a\r\xE4";
    TextFiles files(fileSystem);
    ASSERT_TRUE(files.openForReading(2, "f"));
    EXPECT_EQ(files.readChar(2), "a");
    // Bytes come back as they are: the line end is not skipped, and E4 is returned although alone
    // it is not valid UTF-8.
    EXPECT_EQ(files.readChar(2), "\r");
    EXPECT_EQ(files.readChar(2), "\xE4");
    EXPECT_TRUE(files.atEnd(2));
    // Past the end the result is empty, which cannot be mistaken for a byte that was read.
    EXPECT_EQ(files.readChar(2), "");
}

TEST(TextFiles, OutputReplacesItsTargetOnlyWhenCommitted) {
    MemoryFileSystem fileSystem;
    fileSystem.files["out"] = "old";
    TextFiles files(fileSystem);
    ASSERT_TRUE(files.openForWriting(3, "out"));
    files.writeLine(3, "x y ");
    files.writeLine(3, "");
    EXPECT_EQ(fileSystem.files["out"], "old");
    // Closing is the way to give up an output: the lines written so far are lost and the target
    // keeps its old content.
    files.close(3);
    EXPECT_EQ(fileSystem.files["out"], "old") << "an output closed early is dropped";

    ASSERT_TRUE(files.openForWriting(3, "out"));
    files.writeLine(3, "x y ");
    files.writeLine(3, "");
    EXPECT_EQ(files.commit(3).outcome, CommitOutcome::Done);
    // Trailing blanks are kept, and each line gets CR LF, the empty one too.
    EXPECT_EQ(fileSystem.files["out"], "x y \r\n\r\n");
    EXPECT_FALSE(files.isOpen(3));
    EXPECT_EQ(fileSystem.pendingOutputs, 0);

    ASSERT_TRUE(files.openForWriting(3, "out"));
    // Set after the opening, so only the commit fails; the target then keeps the content of the
    // last good commit.
    fileSystem.failingCommits.insert("out");
    EXPECT_EQ(files.commit(3).outcome, CommitOutcome::Failed);
    EXPECT_EQ(fileSystem.files["out"], "x y \r\n\r\n");
}

TEST(TextFiles, RefusesOutputsThatCannotBeWrittenOrAreOpenAsInput) {
    MemoryFileSystem fileSystem;
    fileSystem.files["in"] = "[A]\r\n";
    fileSystem.aliases["link"] = "in";
    fileSystem.folders.insert("dir");
    fileSystem.unwritable.insert("locked");
    TextFiles files(fileSystem);
    ASSERT_TRUE(files.openForReading(1, "in"));
    EXPECT_FALSE(files.openForWriting(2, "in"));
    // The link leads to the file open as number 1, so the check has to follow links and not
    // compare names.
    EXPECT_FALSE(files.openForWriting(2, "link"));
    EXPECT_FALSE(files.openForWriting(2, "dir"));
    EXPECT_FALSE(files.openForWriting(2, "locked"));
    EXPECT_FALSE(files.openForReading(2, "missing"));
    files.close(1);
    // Closing the input lifts the block, and the file is still the one that was read.
    EXPECT_TRUE(files.openForWriting(2, "in"));
}

// The file that a check read, or found missing, is the file that an output may replace.
TEST(TextFiles, AnOutputMustFindWhatTheCheckSaw) {
    MemoryFileSystem fileSystem;
    fileSystem.files["out"] = "[A]\r\n";
    fileSystem.files["other"] = "private";
    TextFiles files(fileSystem);
    ASSERT_TRUE(files.openForReading(2, "out"));
    // Closing ends the reading but not the memory of which file was seen under this path.
    files.close(2);
    fileSystem.aliases["out"] = "other";  // swapped for a link to another file
    EXPECT_FALSE(files.openForWriting(2, "out"));
    EXPECT_EQ(files.failureReason(), kReplacedSinceCheck);

    // Finding nothing is remembered as well, so a file that turns up afterwards is not
    // overwritten.
    EXPECT_FALSE(files.exists("new"));
    fileSystem.files["new"] = "planted";
    EXPECT_FALSE(files.openForWriting(2, "new"));
    EXPECT_EQ(files.failureReason(), kAppearedSinceCheck);

    // What was seen is used once: a later output stands on its own.
    EXPECT_TRUE(files.openForWriting(2, "new"));
    // A successful opening clears the reason left by the failure before it.
    EXPECT_EQ(files.failureReason(), "");
}

TEST(TextFiles, AFileOverTheLimitIsNotOpened) {
    MemoryFileSystem fileSystem;
    // One byte over the limit is enough for a refusal.
    fileSystem.files["big"] = std::string(kFileSizeLimit + 1, 'x');
    TextFiles files(fileSystem);
    EXPECT_FALSE(files.openForReading(1, "big"));
    EXPECT_EQ(files.failureReason(), "The file is larger than 64 MiB");
}

TEST(TextFiles, ClosingWhatIsNotOpenDoesNothing) {
    MemoryFileSystem fileSystem;
    TextFiles files(fileSystem);
    files.close(4);
    // Reporting the end for a number never opened lets a reading loop finish at once instead of
    // running forever.
    EXPECT_TRUE(files.atEnd(1));
    EXPECT_EQ(files.readLine(1), "");
}

}  // namespace mirquet
