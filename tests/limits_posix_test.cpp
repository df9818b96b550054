// Limits that hold whatever a file says of itself, end to end on the real binary (POSIX): a file
// over 64 MiB is never read whole, however it looks or grows; every command takes 20,000 lines
// and no more; a message on standard error is bounded and shows no raw control characters; "--"
// ends the options.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_files.h"
#include "support/named_cases.h"
#include "support/shell.h"
#include "support/temp_folder.h"
#include "testing/test_session.h"

namespace mirquet {

namespace fs = std::filesystem;
using testing::Cli;
using testing::CrLf;
using testing::kIni;
using testing::kSeparated;
using testing::Quoted;
using testing::RunShell;
using testing::ShellResult;
using testing::TempFolder;

constexpr std::uintmax_t kGibibyte = 1024U * 1024 * 1024;

// Runs mirquet-cli with the arguments in the folder, the sync's data folder in it too.
ShellResult RunCli(const TempFolder& folder, const std::string& arguments) {
    return RunShell(folder, "XDG_DATA_HOME=" + Quoted(folder.file("data")) + " " + Cli(arguments));
}

// The text with each placeholder word replaced.
std::string Replaced(std::string text, const std::string& word, const std::string& by) {
    for (std::size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + by.size())) {
        text.replace(at, word.size(), by);
    }
    return text;
}

TEST(LimitsOnPosix, TextconvOfASparseGibibyteShowsOneLineInsteadOfItsText) {
    TempFolder folder;
    folder.write("big.ini", kIni);
    fs::resize_file(folder.path() / "big.ini", kGibibyte);
    const ShellResult result = RunShell(folder, Cli("textconv big.ini"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "(file larger than 64 MiB: not shown)\n");
    EXPECT_NE(result.err.find("The Input file is larger than 64 MiB."), std::string::npos)
        << result.err;
}

// The input grows by 200 MB after its size was read and before its bytes are: strace holds the
// first read for a moment. It is refused as soon as it passes the limit.
TEST(LimitsOnPosix, AnInputThatGrowsWhileItIsReadIsRefusedAtTheLimit) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    if (RunShell(folder, "strace -f -qq -o /dev/null true").status != 0) {
        GTEST_SKIP() << "strace is missing or may not trace here";
    }
    const ShellResult result =
        RunShell(folder,
                 "ASAN_OPTIONS=detect_leaks=0 timeout 120 strace -f -qq -o /dev/null -P in.ini "
                 "-e trace=read -e inject=read:delay_enter=2000000:when=1 " +
                     Cli("format in.ini out.ini") +
                     " & sleep 0.5 && head -c 200000000 /dev/zero >> in.ini && wait $!");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Unable to open file to check for valid type.\n\nFile:  \nin.ini\n\n"
                              "Reason:  \nThe file is larger than 64 MiB\n"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(folder.path() / "out.ini"));
}

// Whatever a name holds, standard error gets at most 2000 characters of it.
struct LongNameCase {
    const char* name;
    std::string content;
    std::string output;
    std::string shown;  // the cut detail on standard error
};

class LongNameOnPosix : public ::testing::TestWithParam<LongNameCase> {};

TEST_P(LongNameOnPosix, IsCutInTheMessage) {
    TempFolder folder;
    folder.write("in.ini", GetParam().content);
    const ShellResult result = RunShell(folder, Cli("format in.ini " + GetParam().output));
    EXPECT_EQ(result.status, 1);
    EXPECT_LT(result.err.size(), 10000U);
    EXPECT_NE(result.err.find(GetParam().shown + "\n"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LongNameOnPosix,
    ::testing::Values(LongNameCase{"section",
                                   CrLf({"[Configuration]", "a=1",
                                         "[" + std::string(5000000, 's') + "]", "=x"}),
                                   "out.ini", "[" + std::string(2000, 'S') + "...]"},
                      LongNameCase{"file", kIni, std::string(100000, 'f'),
                                   "\n" + std::string(2000, 'f') + "..."}),
    testing::CaseName());

// A path of 2,806 characters, within the system's limit, through every command that names a
// file: each line on standard error holds at most 2000 characters of it and "...", after the
// program's name. FILE is a file without a header there, MISSING a file in a missing folder.
struct LongPathCase {
    const char* name;
    std::string arguments;
};

class LongPathOnPosix : public ::testing::TestWithParam<LongPathCase> {};

TEST_P(LongPathOnPosix, IsCutOnEveryLineOfStandardError) {
    TempFolder folder;
    std::string folders = std::string(200, 'd');
    for (int depth = 1; depth < 13; ++depth) {
        folders += "/" + std::string(200, 'd');
    }
    fs::create_directories(folder.path() / folders);
    const std::string file = folders + "/" + std::string(189, 'f') + ".ini";
    const std::string missing = folders + "/" + std::string(187, 'm') + "/x.ini";
    ASSERT_EQ(file.size(), 2806U);
    ASSERT_EQ(missing.size(), 2806U);
    folder.write(file, CrLf({"[Other]", "b=1"}));
    folder.write("in.ini", kIni);
    const ShellResult result =
        RunCli(folder, Replaced(Replaced(GetParam().arguments, "FILE", file), "MISSING", missing));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("\n" + folders.substr(0, 2000) + "..."), std::string::npos)
        << result.err.substr(0, 200);
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), std::string("mirquet-cli: ").size() + 2000 + 3)
            << line.substr(0, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LongPathOnPosix,
    ::testing::Values(LongPathCase{"formatAsksAboutAFileWithoutHeader", "format FILE"},
                      LongPathCase{"formatRefusesOneFileAsBoth", "format FILE FILE"},
                      LongPathCase{"formatToAMissingFolder", "format in.ini MISSING"},
                      LongPathCase{"restoreOfAMissingFile", "restore MISSING out.ini"},
                      LongPathCase{"textconvOfAMissingFile", "textconv MISSING"},
                      LongPathCase{"mergeOfAMissingBase", "merge MISSING in.ini in.ini"},
                      LongPathCase{"mergeToAMissingFolder", "merge in.ini in.ini in.ini MISSING"},
                      LongPathCase{"renumberToAMissingFolder", "renumber in.ini MISSING"},
                      LongPathCase{"syncOfAMissingCopy", "--yes sync MISSING in.ini"}),
    testing::CaseName());

// Every command takes a file of 20,000 lines, as the line store holds them, and none longer:
// 19,999 and 20,000 lines run to the end, with every line written; a file of 20,001 is refused,
// shown as it is (textconv) or merged line by line with a note (merge).
struct LineLimitCase {
    const char* name;
    const char* arguments;  // in.ini, or base.ini, ours.ini and theirs.ini for merge
    int status;             // for 20,001 lines
    std::string err;        // for 20,001 lines
};

class LineLimitOnPosix : public ::testing::TestWithParam<LineLimitCase> {};

TEST_P(LineLimitOnPosix, TakesTwentyThousandLinesAndNoMore) {
    for (const int lines : {19999, 20000, 20001}) {
        SCOPED_TRACE(lines);
        TempFolder folder;
        // The header and lines - 1 settings, key0 to the last; each side of a merge changes
        // one of them.
        const std::string last = "key" + std::to_string(lines - 2) + "=";
        const std::string text = CrLf({"[Configuration]"}) + testing::ManySettings(lines - 1, "v");
        folder.write("in.ini", text);
        folder.write("base.ini", text);
        folder.write("ours.ini", Replaced(text, "key0=v\r", "key0=ours\r"));
        folder.write("theirs.ini", Replaced(text, last + "v", last + "theirs"));
        const ShellResult result = RunCli(folder, GetParam().arguments);
        if (lines > 20000) {
            EXPECT_EQ(result.status, GetParam().status);
            EXPECT_EQ(result.err, GetParam().err);
            EXPECT_FALSE(fs::exists(folder.path() / "out.ini"));
            continue;
        }
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        const std::string written =
            fs::exists(folder.path() / "out.ini") ? folder.read("out.ini") : result.out;
        EXPECT_NE(written.find("\n" + last), std::string::npos) << "the last line is written";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineLimitOnPosix,
    ::testing::Values(
        LineLimitCase{"format", "format in.ini", 1,
                      "mirquet-cli: Ending Sub ReadLines:\nThe input file has more than 20000 "
                      "lines.\n\nFile:  \nin.ini\n"},
        LineLimitCase{"restore", "restore in.ini", 1,
                      "mirquet-cli: Ending Sub ReadLines:\nThe input file has more than 20000 "
                      "lines.\n\nFile:  \nin.ini\n"},
        LineLimitCase{"textconv", "textconv in.ini", 0,
                      "mirquet-cli textconv: in.ini: shown unformatted: The input file has more "
                      "than 20000 lines.\n"},
        LineLimitCase{
            "merge", "merge base.ini ours.ini theirs.ini", 0,
            "mirquet-cli: BASE (base.ini) has more than 20000 lines; the files are merged "
            "line by line.\n"},
        LineLimitCase{"renumber", "renumber in.ini out.ini", 1,
                      "mirquet-cli: Ending renumber:\nThe input file has more than 20000 "
                      "lines.\n\nFile:  \nin.ini\n"}),
    testing::CaseName());

// Bytes of a file that would drive a terminal (ESC, BEL, DEL) reach standard error in caret
// notation, from every command that shows a file's lines: a format's or a restore's fault, and a
// sync's conflict. The line "cmd=..." stands after the lines before it and before those after it.
struct ControlCase {
    const char* name;
    std::string arguments;  // FILE names the file
    std::vector<std::string> before;
    std::vector<std::string> after;
};

class ControlCharactersOnPosix : public ::testing::TestWithParam<ControlCase> {
  protected:
    // The case's file with the line, written under the name; its other copy for a sync.
    ShellResult run(const std::string& name, const std::string& line, const std::string& start) {
        std::vector<std::string> lines = GetParam().before;
        lines.push_back(line);
        lines.insert(lines.end(), GetParam().after.begin(), GetParam().after.end());
        std::string text = start;
        for (const std::string& each : lines) {
            text += each + "\r\n";
        }
        folder.write(name, text);
        folder.write("other.ini", CrLf({"[Configuration]", "cmd=other"}));
        return RunCli(folder, Replaced(GetParam().arguments, "FILE", name));
    }

    TempFolder folder;
};

TEST_P(ControlCharactersOnPosix, ReachStandardErrorInCaretNotation) {
    const ShellResult result = run("in.ini", "cmd=\x1b[31mred\x07\x7f\x01", "");
    EXPECT_NE(result.err.find("cmd=^[[31mred^G^?^A\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find_first_of("\x1b\x07\x7f\x01"), std::string::npos);
}

// C1 controls (0x9B is a one-byte CSI on many terminals), as UTF-8 characters or as bytes of
// 8-bit text, show as escapes; the bytes of other UTF-8 characters, which include 0x80 to 0x9F,
// stay.
TEST_P(ControlCharactersOnPosix, ShowC1ControlsAsEscapes) {
    const ShellResult utf8 = run("utf8.ini",
                                 "cmd=\xC2\x9B"
                                 "2J\xD0\x96",
                                 "\xEF\xBB\xBF");
    EXPECT_NE(utf8.err.find("cmd=\\x9B2J\xD0\x96\n"), std::string::npos) << utf8.err;
    const ShellResult eightBit = run("8bit.ini",
                                     "cmd=\x9B"
                                     "2J",
                                     "");
    EXPECT_NE(eightBit.err.find("cmd=\\x9B2J\n"), std::string::npos) << eightBit.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlCharactersOnPosix,
    ::testing::Values(
        ControlCase{"format", "format FILE", {"[Configuration]", "[DirMenu]"}, {}},
        // The line above the one that cannot be numbered, and the line the question names.
        ControlCase{"restore", "restore FILE", {"[Configuration]", "[DirMenu]", " "}, {";x"}},
        ControlCase{"sync", "--yes sync FILE other.ini", {"[Configuration]"}, {}}),
    testing::CaseName());

// textconv's one line names the file, not its lines: a name's control bytes are shown in caret
// notation.
TEST(LimitsOnPosix, TextconvNamesAFileInCaretNotation) {
    TempFolder folder;
    folder.write("\x1b[31mred\x07.ini",
                 CrLf({"[Buttonbar]", "Buttoncount=1", "button1=a", "cmd=b"}));
    const ShellResult result =
        RunShell(folder, Cli("textconv \"$(printf '\\033[31mred\\007.ini')\""));
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(
        result.err.starts_with("mirquet-cli textconv: ^[[31mred^G.ini: shown unformatted: "))
        << result.err;
    EXPECT_EQ(result.err.find_first_of("\x1b\x07"), std::string::npos);
}

TEST(LimitsOnPosix, AUsageMessageIsCutLikeADetail) {
    TempFolder folder;
    const ShellResult result = RunShell(folder, Cli("format --" + std::string(3000, 'x') + " a"));
    EXPECT_EQ(result.status, 2);
    const std::string firstLine = result.err.substr(0, result.err.find('\n'));
    EXPECT_EQ(firstLine, "mirquet-cli: unknown option --" + std::string(1983, 'x') + "...");
}

// Memory that runs out while a file is held is said as such, and the output stays as it was.
// The sanitizers reserve more address space than any limit that would let the test run.
TEST(LimitsOnPosix, RunningOutOfMemoryNamesTheFileAndLeavesTheOutput) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer an address-space limit stops the program at its start";
#endif
    TempFolder folder;
    folder.write("big.ini", CrLf({"[Configuration]", "k=" + std::string(60 * 1024 * 1024, 'v')}));
    folder.write("out.ini", kIni);
    const ShellResult result =
        RunShell(folder, "ulimit -v 150000 && " + Cli("format big.ini out.ini"));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "mirquet-cli: not enough memory to hold big.ini (61 MiB)\n");
    EXPECT_EQ(folder.read("out.ini"), kIni);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST(LimitsOnPosix, DoubleDashEndsTheOptions) {
    TempFolder folder;
    folder.write("-x.ini", kIni);
    const ShellResult result = RunShell(folder, Cli("--yes -- format -x.ini -out.ini"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(folder.read("-out.ini"), kSeparated);
    const ShellResult unknown = RunShell(folder, Cli("format -x.ini"));
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown option -x.ini"), std::string::npos);
    // --help after "--" is a file's name like any other word.
    const ShellResult named = RunShell(folder, Cli("format -- --help"));
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.out, "");
    EXPECT_NE(named.err.find("--help"), std::string::npos) << named.err;
}

}  // namespace mirquet
