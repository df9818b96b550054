// Limits that hold whatever a file says of itself, end to end on the real binary (POSIX): a file
// over 64 MiB is never read whole, however it looks or grows; a message on standard error is
// bounded and shows no raw control characters; "--" ends the options.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
using testing::RunShell;
using testing::ShellResult;
using testing::TempFolder;

constexpr std::uintmax_t kGibibyte = 1024U * 1024 * 1024;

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

// Bytes of a file that would drive a terminal (ESC, BEL, DEL) reach standard error in caret
// notation, from every command.
class ControlCharactersOnPosix : public ::testing::TestWithParam<std::string> {};

TEST_P(ControlCharactersOnPosix, ReachStandardErrorInCaretNotation) {
    TempFolder folder;
    folder.write("in.ini", CrLf({"[Configuration]", "[DirMenu]", "cmd=\x1b[31mred\x07\x7f\x01"}));
    const ShellResult result = RunShell(folder, Cli(GetParam() + " in.ini"));
    EXPECT_NE(result.err.find("\ncmd=^[[31mred^G^?^A\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find_first_of("\x1b\x07\x7f\x01"), std::string::npos);
}

// C1 controls (0x9B is a one-byte CSI on many terminals), as UTF-8 characters or as bytes of
// 8-bit text, show as escapes; the bytes of other UTF-8 characters, which include 0x80 to 0x9F,
// stay.
TEST_P(ControlCharactersOnPosix, ShowC1ControlsAsEscapes) {
    TempFolder folder;
    folder.write("utf8.ini", "\xEF\xBB\xBF" + CrLf({"[Configuration]", "[DirMenu]",
                                                    "cmd=\xC2\x9B"
                                                    "2J\xD0\x96"}));
    folder.write("8bit.ini", CrLf({"[Configuration]", "[DirMenu]",
                                   "cmd=\x9B"
                                   "2J"}));
    const ShellResult utf8 = RunShell(folder, Cli(GetParam() + " utf8.ini"));
    EXPECT_NE(utf8.err.find("\ncmd=\\x9B2J\xD0\x96\n"), std::string::npos) << utf8.err;
    const ShellResult eightBit = RunShell(folder, Cli(GetParam() + " 8bit.ini"));
    EXPECT_NE(eightBit.err.find("\ncmd=\\x9B2J\n"), std::string::npos) << eightBit.err;
}

INSTANTIATE_TEST_SUITE_P(Table, ControlCharactersOnPosix, ::testing::Values("format"));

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
