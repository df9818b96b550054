// mirquet-cli end to end: the real binary in a fresh folder, all of its output compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/shell.h"
#include "support/temp_folder.h"
#include "testing/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;

using Result = testing::ShellResult;

class CliOnPosix : public ::testing::Test {
  protected:
    Result run(const std::vector<std::string>& arguments) {
        return testing::RunProgram(folder, MIRQUET_CLI, arguments);
    }

    testing::TempFolder folder;
};

const std::string kIni = CrLf({"[Configuration]", "b=2", "a=1", "[DirMenu]", "menu2=y", "menu1=x"});
const std::string kSeparated =
    CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", " ", "menu=x", " ", "menu=y"});
const std::string kNumbered =
    CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", "menu1=x", "menu2=y"});

TEST_F(CliOnPosix, FormatsToStandardOutputAndRestoresToAFile) {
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

TEST_F(CliOnPosix, AFaultIsShownAsTitleAndTextAndLeavesTheOutputAlone) {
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

TEST_F(CliOnPosix, AFileWithoutTheHeaderIsUsedOnlyWithYes) {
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

TEST_F(CliOnPosix, InputAndOutputMustDiffer) {
    folder.write("Wincmd.ini", kIni);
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

TEST_F(CliOnPosix, TextconvShowsFormattedTextAndNeverBreaksADiff) {
    // An LF file with a byte order mark: formatted, in LF, without the mark.
    folder.write("Wincmd.ini",
                 "\xEF\xBB\xBF[Configuration]\nb=2\na=1\n[DirMenu]\nmenu2=y\nmenu1=x\n");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"textconv", "Wincmd.ini"},
          {"--yes", "textconv", "Wincmd.ini"}}) {
        const Result formatted = run(arguments);
        EXPECT_EQ(formatted.status, 0);
        EXPECT_EQ(formatted.err, "");
        EXPECT_EQ(formatted.out, "[Configuration]\na=1\nb=2\n[DirMenu]\n \nmenu=x\n \nmenu=y\n");
    }

    // A file the rules refuse: shown as it is, with the reason format gives.
    const std::string refused = "[Buttonbar]\nButtoncount=1\nbutton1=a\n\ncmd1=b\n";
    folder.write("my.bar", refused);
    const Result shown = run({"textconv", "my.bar"});
    const Result format = run({"format", "my.bar"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, refused);
    EXPECT_EQ(format.status, 1);
    EXPECT_NE(shown.err, "");
    EXPECT_EQ(shown.err, format.err);

    // A file without the header is used without a question.
    folder.write("other.ini", "[Other]\r\nb=1\r\na=2\r\n");
    const Result other = run({"textconv", "other.ini"});
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.out, "[Other]\r\na=2\r\nb=1\r\n");
    EXPECT_EQ(other.err, "");
}

TEST_F(CliOnPosix, TextconvFailsAsFormatForAMissingFileOrAFolder) {
    std::filesystem::create_directory(folder.path() / "folder.ini");
    for (const std::string name : {"missing.ini", "folder.ini"}) {
        SCOPED_TRACE(name);
        const Result shown = run({"textconv", name});
        EXPECT_EQ(shown.status, 1);
        EXPECT_EQ(shown.out, "");
        EXPECT_EQ(shown.err, run({"format", name}).err);
        EXPECT_NE(shown.err.find("Unable to open file for Input."), std::string::npos);
    }
}

TEST_F(CliOnPosix, UsageErrorsExitWithTwo) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                      {"format"},
                                                      {"sort", "a"},
                                                      {"--fast", "format", "a"},
                                                      {"format", "a", "b", "c"},
                                                      {"textconv"},
                                                      {"textconv", "a", "b"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Result result = run(arguments);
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
