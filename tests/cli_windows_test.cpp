// mirquet-cli.exe end to end on Windows (Windows only): run through cmd in a fresh folder with
// Unicode names, its standard output written as bytes, and NUL never taken for a terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/text/file_forms.h"
#include "platform/text/windows_text.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "testing/test_session.h"

namespace mirquet {

using testing::CrLf;

// The status starts at -1, which is neither of the exit codes 0 and 1 that the tests expect, so a
// result that was not filled in cannot pass for a run.
struct CmdResult {
    int status = -1;
    std::string out;
    std::string err;
};

class CliOnWindows : public ::testing::Test {
  protected:
    // Runs mirquet-cli.exe with the arguments (UTF-8, already quoted where needed) through cmd,
    // standard input from NUL.
    CmdResult run(const std::string& arguments) {
        // cmd strips the first and the last quote after /c and leaves the inner pairs, which keep
        // paths with spaces whole. cd comes first, so that out.txt, err.txt and the bare names in
        // the arguments are taken from this folder; /d lets it change the drive too, and && keeps
        // the program from running elsewhere when cd fails.
        const std::wstring line = L"cmd /c \"cd /d \"" + folder.path().wstring() + L"\" && \"" +
                                  Widen(MIRQUET_CLI) + L"\" " + Widen(arguments) +
                                  L" < NUL > out.txt 2> err.txt\"";
        // The wide call keeps names that the ANSI code page cannot hold. The program is the last
        // command on the line, so its exit code is the one that comes back.
        const int status = _wsystem(line.c_str());
        CmdResult result{status, folder.read("out.txt"), folder.read("err.txt")};
        // Both texts are in the result by now; removing the files leaves the folder with what the
        // test and the program put there.
        std::filesystem::remove(folder.path() / "out.txt");
        std::filesystem::remove(folder.path() / "err.txt");
        return result;
    }

    testing::TempFolder folder;
};

const std::string kIni = CrLf({"[Configuration]", "b=2", "a=1"});
// The lines of kIni with the keys in order, which is what format has to make of it.
const std::string kSeparated = CrLf({"[Configuration]", "a=1", "b=2"});

TEST_F(CliOnWindows, AUnicodeNameIsFoundAndStandardOutputKeepsItsBytes) {
    std::ofstream(folder.path() / L"\u03A9mega.ini", std::ios::binary) << kIni;
    const CmdResult formatted = run("format \"\xCE\xA9mega.ini\"");
    EXPECT_EQ(formatted.status, 0) << formatted.err;
    EXPECT_EQ(formatted.out, kSeparated) << "CR LF is not turned into CR CR LF";
    const CmdResult written = run("format \"\xCE\xA9mega.ini\" \"\xCE\xA9mega_Sep.ini\"");
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / L"\u03A9mega_Sep.ini"));
    // The run before has created this output, so the same command now has to replace a file
    // instead of creating one.
    const CmdResult replaced = run("format \"\xCE\xA9mega.ini\" \"\xCE\xA9mega_Sep.ini\"");
    EXPECT_EQ(replaced.status, 0) << "an output named from the current folder is replaced too: "
                                  << replaced.err;
}

// NUL is a character device, which _isatty reports as a terminal. Taken for one, it would get the
// [y/N] prompt; here the question is only reported, it counts as answered no, and the exit code is
// 1 with nothing on standard output.
TEST_F(CliOnWindows, InputFromNulIsNoTerminalSoTheQuestionIsAnsweredNo) {
    folder.write("my.bar", CrLf({"[Other]", "b=1"}));
    const CmdResult refused = run("format my.bar");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.find("[y/N]"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("Do you want to read from it?"), std::string::npos);
    const CmdResult accepted = run("--yes format my.bar");
    EXPECT_EQ(accepted.status, 0);
    EXPECT_EQ(accepted.out, CrLf({"[Other]", "b=1"}));
}

TEST_F(CliOnWindows, TextconvShowsUtf16FilesAsUtf8) {
    folder.write("Wincmd.ini", EncodeFile("[Configuration]\r\nb=2\r\na=1\r\n", Encoding::Utf16Le));
    const CmdResult shown = run("textconv Wincmd.ini");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, "[Configuration]\na=1\nb=2\n") << "LF, as a view for a diff";
}

TEST_F(CliOnWindows, AFileOverTheLimitIsNeverReadWhole) {
    folder.write("big.ini", kIni);
    // Grows the small file to 1 GiB, 16 times the limit, without the test writing that much
    // itself.
    std::filesystem::resize_file(folder.path() / "big.ini", 1024U * 1024 * 1024);
    const CmdResult shown = run("textconv big.ini");
    // Status 0 with a one-line text in place of the content: a diff that calls textconv still gets
    // something to show, while the reason goes to standard error.
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "(file larger than 64 MiB: not shown)\n");
    EXPECT_NE(shown.err.find("The Input file is larger than 64 MiB."), std::string::npos);
}

TEST_F(CliOnWindows, ControlCharactersReachStandardErrorInCaretNotation) {
    folder.write("in.ini", CrLf({"[Configuration]", "a=1", "=\x1b[31mred\x07"}));
    const CmdResult refused = run("format in.ini");
    EXPECT_EQ(refused.status, 1);
    // A control character is shown as ^ and the character 0x40 above it: 0x1B gives ^[ and 0x07
    // gives ^G. The second [ is the plain one that followed the escape character.
    EXPECT_NE(refused.err.find("=^[[31mred^G"), std::string::npos) << refused.err;
}

TEST_F(CliOnWindows, AFileWithTwoHardLinksIsNotReplaced) {
    folder.write("in.ini", kIni);
    folder.write("out.ini", kIni);
    std::filesystem::create_hard_link(folder.path() / "out.ini", folder.path() / "second.ini");
    const CmdResult refused = run("format in.ini out.ini");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Unable to open file for Output.\n\nFile:  \nout.ini\n\nReason:  \n"
                               "The file has 2 hard links, which replacing it would split\n"),
              std::string::npos)
        << refused.err;
    // Both names stand for one file, so a write through out.ini would show up here as the sorted
    // lines.
    EXPECT_EQ(folder.read("second.ini"), kIni);
}

TEST_F(CliOnWindows, SyncWritesBothCopiesAndKeepsItsFilesInTheLocalDataFolder) {
    // Set before the run because the child process inherits the environment; the program then
    // keeps its sync files under the test folder and not in the user's own.
    const testing::ScopedEnvironment data("LOCALAPPDATA", folder.file("data"));
    folder.write("this.ini", CrLf({"[Configuration]", "a=1"}));
    std::ofstream(folder.path() / L"\u03A9ther.ini", std::ios::binary)
        << EncodeFile("[Configuration]\r\nb=2\r\n", Encoding::Utf16Le);
    const CmdResult synced = run("sync --yes this.ini \"\xCE\xA9ther.ini\"");
    EXPECT_EQ(synced.status, 0) << synced.err;
    EXPECT_EQ(synced.out, "This PC: 1 setting added; other copy: 1 setting added\n");
    EXPECT_EQ(folder.read("this.ini"), CrLf({"[Configuration]", "a=1", "b=2"}));
    // Read as raw bytes, since the other copy has to stay UTF-16 although the setting it gained
    // came from an 8-bit file.
    std::ifstream other(folder.path() / L"\u03A9ther.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}),
              EncodeFile("[Configuration]\r\na=1\r\nb=2\r\n", Encoding::Utf16Le));
    std::size_t bases = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             folder.path() / "data" / "Mirquet" / "sync")) {
        // One pair of files was synced, so one base is expected. The iterator throws when the sync
        // folder does not exist, which fails the test as well.
        bases += entry.path().filename() == "base" ? 1U : 0U;
    }
    EXPECT_EQ(bases, 1U);
}

}  // namespace mirquet
