// mirquet-cli end to end: the real binary in a fresh folder, all of its output compared.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Makes one POSIX shell word. Inside single quotes the shell takes everything literally but the
// quote itself, so a quote closes them, adds an escaped quote and reopens them: a'b becomes
// 'a'\''b'. An empty text becomes '' and still counts as an argument.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

class Cli : public ::testing::Test {
  protected:
    // Runs the binary from inside the test's folder, so that tests can use bare file names and
    // messages show them without a path.
    Result run(const std::vector<std::string>& arguments) {
        std::string command = "cd " + Quoted(folder.path().string()) + " && " + Quoted(MIRQUET_CLI);
        for (const auto& argument : arguments) {
            command += " " + Quoted(argument);
        }
        // With standard input empty, a question cannot hold up the test. Both streams go to files
        // because std::system returns no text.
        command += " < /dev/null > .stdout 2> .stderr";
        const int status = std::system(command.c_str());
        // std::system gives a wait status that must be decoded first; -1 lies outside the exit
        // codes 0 to 255 and marks a shell that did not exit normally.
        Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.read(".stdout"),
                      folder.read(".stderr")};
        std::filesystem::remove(folder.path() / ".stdout");
        std::filesystem::remove(folder.path() / ".stderr");
        return result;
    }

    testing::TempFolder folder;
};

const std::string kIni = CrLf({"[Configuration]", "b=2", "a=1", "[DirMenu]", "menu2=y", "menu1=x"});
// The separated form puts a line of one space before each numbered entry and drops its number:
// menu1=x becomes a space line and menu=x.
const std::string kSeparated =
    CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", " ", "menu=x", " ", "menu=y"});
// Restoring numbers the entries by their position, so the result is kIni sorted and not kIni
// itself.
const std::string kNumbered =
    CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", "menu1=x", "menu2=y"});

TEST_F(Cli, FormatsToStandardOutputAndRestoresToAFile) {
    folder.write("Wincmd.ini", kIni);
    const Result formatted = run({"format", "Wincmd.ini"});
    EXPECT_EQ(formatted.status, 0);
    EXPECT_EQ(formatted.err, "");
    EXPECT_EQ(formatted.out, kSeparated);

    folder.write("sep.ini", kSeparated);
    const Result restored = run({"restore", "sep.ini", "num.ini"});
    EXPECT_EQ(restored.status, 0);
    EXPECT_EQ(restored.err, "");
    EXPECT_EQ(restored.out, "");
    EXPECT_EQ(folder.read("num.ini"), kNumbered);
}

TEST_F(Cli, AFaultIsShownAsTitleAndTextAndLeavesTheOutputAlone) {
    // The byte E4 is invalid UTF-8 here and is read as Latin-1, so the message below shows it as
    // C3 A4. The line has no '=' and stands third, hence line number 3.
    folder.write("Wincmd.ini", CrLf({"[Configuration]", "k=v", "\xE4rger"}));
    const std::string old = CrLf({"[Configuration]", "old=1"});
    folder.write("out.ini", old);
    const Result result = run({"format", "Wincmd.ini", "out.ini"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(
        result.err,
        "Ending Sub Keywords:\n"
        "No '=' was found in a command, or keyword '[' not in column 1.\n\nFile:  \nWincmd.ini\n\n"
        "Keyword section:  \n[CONFIGURATION]\n\nCommand line:  \n\xC3\xA4rger\n\n"
        "Previous line (but the order of lines may change after sorting):  \nk=v\n\n"
        "Line number (but line numbers change after sorting):  \n3\n");
    EXPECT_EQ(folder.read("out.ini"), old);
}

TEST_F(Cli, AFileWithoutTheHeaderIsUsedOnlyWithYes) {
    folder.write("my.bar", CrLf({"[Other]", "b=1", "a=2"}));
    const Result refused = run({"format", "my.bar"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(
        refused.err,
        "Sub OpenFileCheckValid:\nThe Input file that you specified, \nmy.bar,\nexists but does "
        "not contain the [CONFIGURATION] (or [BUTTONBAR]) keyword,\nso it may not be a "
        "Wincmd.ini file.  Do you want to read from it?\n");

    const Result accepted = run({"--yes", "format", "my.bar"});
    EXPECT_EQ(accepted.status, 0);
    EXPECT_EQ(accepted.err, "");
    EXPECT_EQ(accepted.out, CrLf({"[Other]", "a=2", "b=1"}));
}

TEST_F(Cli, InputAndOutputMustDiffer) {
    folder.write("Wincmd.ini", kIni);
    // A hard link is a second name for the same file, so comparing the two names as text would not
    // find the clash.
    std::filesystem::create_hard_link(folder.path() / "Wincmd.ini", folder.path() / "same.ini");
    for (const std::string output : {"Wincmd.ini", "same.ini"}) {
        const Result result = run({"format", "Wincmd.ini", output});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(
            result.err,
            "Ending NumToSep:\nInput and output files must be different.  File:\n" + output + "\n");
        EXPECT_EQ(folder.read("Wincmd.ini"), kIni);
    }
}

TEST_F(Cli, UsageErrorsExitWithTwo) {
    // The first element names its type because the list's element type is deduced from it; bare
    // braces cannot give one. The cases are no command, no input, an unknown command, an unknown
    // option and one name too many.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                      {"format"},
                                                      {"sort", "a"},
                                                      {"--fast", "format", "a"},
                                                      {"format", "a", "b", "c"}}) {
        const Result result = run(arguments);
        // Status 2 keeps wrong usage apart from status 1, which the tests above expect for a fault
        // or a refusal.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Usage: mirquet-cli"), std::string::npos);
    }
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: mirquet-cli", 0), 0U);
    const Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "mirquet-cli " MIRQUET_VERSION "\n");
}

}  // namespace
}  // namespace mirquet
