// mirquet-cli merge end to end: the real binary in a fresh folder, its output and exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/file_forms.h"
#include "support/named_cases.h"
#include "support/shell.h"
#include "support/temp_folder.h"

namespace mirquet {

// The arguments leave out the word "merge" and the problem leaves out the program's name; the test
// adds both.
struct MergeUsageCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string problem;  // the first line on standard error
};

namespace {

using Result = testing::ShellResult;

// Gives each test four small files to merge. Ours changes only A and theirs only B, so those two
// merge cleanly, while contra changes A to another value and conflicts with ours. Tests may
// overwrite the files, since SetUp writes them again for the next one.
class MergeCliOnPosix : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.write("base.ini", "[Configuration]\nA=1\nB=1\n");
        folder.write("ours.ini", "[Configuration]\nA=2\nB=1\n");
        folder.write("theirs.ini", "[Configuration]\nA=1\nB=3\n");
        folder.write("contra.ini", "[Configuration]\nA=5\nB=1\n");
    }

    // File names in the arguments are relative to the test's folder, which is why the tests can
    // pass bare names.
    Result run(const std::vector<std::string>& arguments) {
        return testing::RunProgram(folder, MIRQUET_CLI, arguments);
    }

    // GoogleTest builds a new fixture object for each test, so no folder is shared between tests.
    testing::TempFolder folder;
};

TEST_F(MergeCliOnPosix, CleanMergeGoesToStandardOutputWithExitZero) {
    const Result result = run({"merge", "base.ini", "ours.ini", "theirs.ini"});
    EXPECT_EQ(result.status, 0);
    // A comes from ours and B from theirs, each being the only side that changed its line.
    EXPECT_EQ(result.out, "[Configuration]\nA=2\nB=3\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(MergeCliOnPosix, ConflictsReplaceTheOutputFileWithMarkersAndExitOne) {
    ::chmod(folder.file("ours.ini").c_str(), 0640);
    // The fourth name is the output, and here it is OURS itself, so the file must be read before
    // it is replaced.
    const Result result =
        run({"merge", "--marker-size", "3", "base.ini", "ours.ini", "contra.ini", "ours.ini"});
    EXPECT_EQ(result.status, 1);
    // Once an output file is named, the merged text goes there alone.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "mirquet-cli: the merged file holds conflicts, marked as git marks them; to settle "
              "them:\n"
              "mirquet-cli: 1. edit the marked blocks, keeping the lines that should stay\n"
              "mirquet-cli: 2. mirquet-cli renumber FILE, which numbers the menus 1, 2, 3 ... "
              "again\n"
              "mirquet-cli: 3. git add FILE\n");
    // Only the line in dispute stands between the markers; B=1, the same in all three files, stays
    // outside. The markers are three characters long, as the option asked.
    EXPECT_EQ(folder.read("ours.ini"),
              "[Configuration]\n<<< ours\nA=2\n===\nA=5\n>>> theirs\nB=1\n");
    struct stat status {};
    ASSERT_EQ(::stat(folder.file("ours.ini").c_str(), &status), 0);
    // The mask leaves only the permission bits, without the file type that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0640U) << "the replaced file keeps its mode";
}

// As git's own tools: a value in the option's word, and "--" before names that look like options.
TEST_F(MergeCliOnPosix, TakesAValueInItsOptionsWordAndNamesAfterDoubleDash) {
    // After "--" the last word is the output's name, so the merge runs and writes a file called
    // "--help" instead of printing the help.
    const Result result =
        run({"merge", "--marker-size=3", "--", "base.ini", "ours.ini", "contra.ini", "--help"});
    // The status stands for the conflict in A, not for a fault: the output was written, as the
    // last check shows.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.read("--help"), "[Configuration]\n<<< ours\nA=2\n===\nA=5\n>>> theirs\nB=1\n");
}

TEST_F(MergeCliOnPosix, AnOutputThatCannotBeWrittenIsSaidAsTheDesktopSaysIt) {
    // These three files merge without conflict, so the status of 1 can come only from the output,
    // whose folder doesn't exist.
    const Result result = run({"merge", "base.ini", "ours.ini", "theirs.ini", "no/such/out.ini"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(
        result.err.starts_with("mirquet-cli: Ending merge:\nUnable to write the output file."))
        << result.err;
    // The message repeats the name just as it was given on the command line.
    EXPECT_NE(result.err.find("\nFile:  \nno/such/out.ini"), std::string::npos) << result.err;
}

TEST_F(MergeCliOnPosix, RenumberNumbersTheMenusInPlaceAndRefusesConflictMarkers) {
    folder.write("menu.ini", "[DirMenu]\r\nmenu1=A\r\ncmd1=a\r\nmenu3=B\r\ncmd3=b\r\n");
    // Without a second name the input file is rewritten. Items 1 and 3 become 1 and 2, menu and
    // cmd lines alike, and the CR LF line ends stay.
    const Result renumbered = run({"renumber", "menu.ini"});
    EXPECT_EQ(renumbered.status, 0) << renumbered.err;
    EXPECT_EQ(folder.read("menu.ini"), "[DirMenu]\r\nmenu1=A\r\ncmd1=a\r\nmenu2=B\r\ncmd2=b\r\n");
    folder.write("marked.ini",
                 "[DirMenu]\nmenu1=A\n<<<<<<< ours\nmenu2=B\n=======\n>>>>>>> theirs\n");
    const Result refused = run({"renumber", "marked.ini", "out.ini"});
    EXPECT_EQ(refused.status, 1);
    // The line given is that of the opening marker, the third of the file.
    EXPECT_EQ(refused.err,
              "mirquet-cli: Ending renumber:\nThe file holds an unresolved merge conflict. Settle "
              "the marked blocks, then renumber it.\n\nFile:  \nmarked.ini\n\nLine number (but "
              "line numbers change after sorting):  \n3\n");
    // The refusal comes before any output is made, so no empty or partial file is left behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.ini")));
}

TEST_F(MergeCliOnPosix, AFileThatCannotBeReadIsAFaultThatLeavesAnotherOutputAlone) {
    // The output is none of the merge's inputs, so its old content must survive the failure; the
    // next test shows the other case, where the output is OURS.
    folder.write("out.ini", "old\n");
    const Result result = run({"merge", "base.ini", "ours.ini", "missing.ini", "out.ini"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        result.err,
        "mirquet-cli: Ending merge:\nUnable to read the THEIRS file.\n\nFile:  \nmissing.ini\n\n"
        "Reason:  \nNo such file or directory\n");
    EXPECT_EQ(folder.read("out.ini"), "old\n");
}

TEST_F(MergeCliOnPosix, AFileThatCannotBeReadLeavesOursMarkedWholeWhenItIsTheOutput) {
    folder.write("ours.ini", EncodeFile("[C]\r\n", Encoding::Utf16Le));  // UTF-16: the markers too
    // BASE is missing and the output is OURS, so nothing can be merged, yet the file must not look
    // like a finished merge.
    const Result result = run({"merge", "missing.ini", "ours.ini", "theirs.ini", "ours.ini"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        result.err,
        "mirquet-cli: Ending merge:\nUnable to read the BASE file.\n\nFile:  \nmissing.ini\n\n"
        "Reason:  \nNo such file or directory\n");
    // All of OURS is put on the ours side, and the theirs side is empty although theirs.ini can be
    // read. The marker lines take the encoding and line ends of OURS.
    EXPECT_EQ(
        folder.read("ours.ini"),
        EncodeFile("<<<<<<< ours\r\n[C]\r\n=======\r\n>>>>>>> theirs\r\n", Encoding::Utf16Le));
}

TEST_F(MergeCliOnPosix, TextThatIsNoIniFileIsMergedLineByLineWithANote) {
    folder.write("notes.txt", "one\ntwo\n");
    // BASE and THEIRS are the same file, so the result is OURS unchanged and there is nothing to
    // conflict.
    const Result result = run({"merge", "notes.txt", "ours.ini", "notes.txt"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "[Configuration]\nA=2\nB=1\n");
    folder.write("other.txt", "one\nthree\n");
    // Now both sides differ from BASE, which brings a conflict. The note on the missing section
    // header comes first, ahead of the advice on conflicts.
    const Result noted = run({"merge", "notes.txt", "ours.ini", "other.txt"});
    EXPECT_TRUE(
        noted.err.starts_with("mirquet-cli: BASE (notes.txt) holds no section header; the "
                              "files are merged line by line.\n"
                              "mirquet-cli: the merged file holds conflicts"))
        << noted.err;
}

TEST_F(MergeCliOnPosix, EightBitTextOfNoCertainCodePageIsNamedByItsFile) {
    folder.write("base8.ini", "\xEF\xBB\xBF[C]\nA=1\nB=1\n");
    // The byte E9 followed by a line end is not valid UTF-8, and the file has no byte order mark,
    // so its code page has to be found or given. The other two files are marked as UTF-8.
    folder.write("ours8.ini", "[C]\nA=\xE9\nB=1\n");
    folder.write("theirs8.ini", "\xEF\xBB\xBF[C]\nA=1\nB=\xC3\xBC\n");
    const Result result = run({"merge", "base8.ini", "ours8.ini", "theirs8.ini"});
    // Even though the sides change different lines, the doubt about the code page alone keeps the
    // exit status from being 0.
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with(
        "mirquet-cli: OURS (ours8.ini) holds 8-bit text in a code page that is not certain"))
        << result.err;
    EXPECT_NE(result.err.find("the result keeps the form of OURS (ours8.ini), and its lines"),
              std::string::npos)
        << result.err;
    // With the code page given, the result takes the form of OURS: no byte order mark, and one
    // byte a letter. The letter from theirs, C3 BC in UTF-8, is therefore written as FC, its code
    // in 1252.
    EXPECT_EQ(run({"merge", "--code-page=1252", "base8.ini", "ours8.ini", "theirs8.ini"}).out,
              "[C]\nA=\xE9\nB=\xFC\n");
}

TEST_F(MergeCliOnPosix, HelpListsTheMergeCommand) {
    const Result result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("mirquet-cli merge [--marker-size N] [--all-sections] "
                              "[--code-page N] BASE OURS THEIRS [OUTPUT]"),
              std::string::npos);
}

// Takes its parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class MergeUsage : public MergeCliOnPosix, public ::testing::WithParamInterface<MergeUsageCase> {};

TEST_P(MergeUsage, IsRefusedWithExitTwo) {
    std::vector<std::string> arguments = {"merge"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const Result result = run(arguments);
    // Status 2 is kept for a wrong command line, apart from the 1 that conflicts and file faults
    // give.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // The problem must be the whole first line, with the usage text right below it.
    EXPECT_TRUE(result.err.starts_with("mirquet-cli: " + GetParam().problem + "\nUsage:"))
        << result.err;
}

// Where a row names three inputs they all exist in the folder, so the refusal is due to the option
// or the count and not to a missing file. A marker size left out at the end of the line gets the
// same message as a size of 0, and a flag given a value is reported as unknown, value included.
const MergeUsageCase kUsageCases[] = {
    {"no file", {}, "missing BASE"},
    {"two files", {"base.ini", "ours.ini"}, "missing THEIRS"},
    {"five files",
     {"base.ini", "ours.ini", "theirs.ini", "out.ini", "more.ini"},
     "too many arguments"},
    {"marker size zero",
     {"--marker-size", "0", "base.ini", "ours.ini", "theirs.ini"},
     "--marker-size takes a number from 1 to 9999"},
    {"marker size missing",
     {"base.ini", "ours.ini", "theirs.ini", "--marker-size"},
     "--marker-size takes a number from 1 to 9999"},
    {"unknown option",
     {"--theirs", "base.ini", "ours.ini", "theirs.ini"},
     "unknown option --theirs"},
    {"marker size zero in its word",
     {"--marker-size=0", "base.ini", "ours.ini", "theirs.ini"},
     "--marker-size takes a number from 1 to 9999"},
    {"a flag with a value",
     {"--all-sections=1", "base.ini", "ours.ini", "theirs.ini"},
     "unknown option --all-sections=1"},
    {"another command's option",
     {"-y", "base.ini", "ours.ini", "theirs.ini"},
     "unknown option -y for merge"},
};
INSTANTIATE_TEST_SUITE_P(Arguments, MergeUsage, ::testing::ValuesIn(kUsageCases),
                         testing::CaseName());

}  // namespace
}  // namespace mirquet
