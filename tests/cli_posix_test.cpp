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

// GoogleTest makes a new fixture object for each test, so each test has its own folder and no file
// is left over from another one.
class CliOnPosix : public ::testing::Test {
  protected:
    // The arguments go without the program's name. MIRQUET_CLI comes from the build and names the
    // binary. The tests pass plain file names, which both the program and the folder member
    // resolve in the same folder.
    Result run(const std::vector<std::string>& arguments) {
        return testing::RunProgram(folder, MIRQUET_CLI, arguments);
    }

    testing::TempFolder folder;
};

// Keys and menu items both stand in the wrong order here, so an output that was merely copied
// cannot pass for a sorted one.
const std::string kIni = CrLf({"[Configuration]", "b=2", "a=1", "[DirMenu]", "menu2=y", "menu1=x"});
// What format makes of kIni: keys sorted by name, menu items by their number, so that menu1=x
// comes before menu2=y. The numbers are dropped, and a line of one space stands before each item.
const std::string kSeparated =
    CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", " ", "menu=x", " ", "menu=y"});
// What restore makes of kSeparated: the space lines are gone and the items are numbered again from
// 1 in their order. It is not kIni again, as the sorting stays.
const std::string kNumbered =
    CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", "menu1=x", "menu2=y"});

// Without an output name the result goes to standard output; with one it goes to the file, and
// standard output must stay empty.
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
    // The third line has no '=' and is the one at fault. Its byte E4 is not valid UTF-8 by itself;
    // the messages below show it as the UTF-8 pair C3 A4.
    folder.write("Wincmd.ini", CrLf({"[Configuration]", "k=v", "\xE4rger"}));
    // Valid content that differs from any result of this run, so that even a partial write to the
    // output would show.
    const std::string old = CrLf({"[Configuration]", "old=1"});
    folder.write("out.ini", old);
    const Result result = run({"format", "Wincmd.ini", "out.ini"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // Three parts in a fixed order: the question with its title, the note on how it was answered,
    // then the fault that the No leads to. Only the note and the fault carry the program's name in
    // front. The section appears in capitals although the file writes it otherwise.
    EXPECT_EQ(
        result.err,
        "Ending Sub Keywords:\n"
        "The file holds lines that the file manager ignores.\n\nFile:  \nWincmd.ini\n\n"
        "Keyword section:  \n[CONFIGURATION]\n\nCommand line:  \n\xC3\xA4rger\n\n"
        "Line number (but line numbers change after sorting):  \n3\n\n"
        "Yes keeps each of them with the line above it; No stops.\n"
        "mirquet-cli: answered No, as standard input is not a terminal; --yes answers Yes.\n"
        "mirquet-cli: Ending Sub Keywords:\n"
        "No '=' was found in a command, or keyword '[' not in column 1.\n\nFile:  \nWincmd.ini\n\n"
        "Keyword section:  \n[CONFIGURATION]\n\nCommand line:  \n\xC3\xA4rger\n\n"
        "Previous line (but the order of lines may change after sorting):  \nk=v\n\n"
        "Line number (but line numbers change after sorting):  \n3\n");
    EXPECT_EQ(folder.read("out.ini"), old);
}

// Output written while the conversion still runs would already have left the program by the time
// the fault is found, so an empty standard output shows that nothing is sent before the whole
// result is ready.
TEST_F(CliOnPosix, ARestoreThatStopsWritesNothingToStandardOutput) {
    // The fault stands far beyond the first block that standard output would receive.
    folder.write("sep.ini", CrLf({"[Configuration]"}) + testing::ManySettings(5000, "some value") +
                                CrLf({"[DirMenu]", " ", "menu=a", ";note"}));
    // The settings alone are 98,890 bytes: 16 for each of the 5000 lines besides the digits of its
    // key, and 18,890 digits. The line ";note" after the menu item has no '=' and stops the run.
    const Result result = run({"restore", "sep.ini"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("No '=' found in menu line."), std::string::npos) << result.err;
}

// [Other] is neither of the two headers the question names. The answer alone decides: the same
// file and command fail without --yes and succeed with it.
TEST_F(CliOnPosix, AFileWithoutTheHeaderIsUsedOnlyWithYes) {
    folder.write("my.bar", CrLf({"[Other]", "b=1", "a=2"}));
    const Result refused = run({"format", "my.bar"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(
        refused.err,
        "Sub OpenFileCheckValid:\nThe Input file that you specified, \nmy.bar,\nexists but does "
        "not contain the [CONFIGURATION] (or [BUTTONBAR]) keyword,\nso it may not be a "
        "Wincmd.ini file.  Do you want to read from it?\n"
        "mirquet-cli: answered No, as standard input is not a terminal; --yes answers Yes.\n");

    // With --yes the question is not printed either, so standard error stays empty.
    const Result accepted = run({"--yes", "format", "my.bar"});
    EXPECT_EQ(accepted.status, 0);
    EXPECT_EQ(accepted.err, "");
    EXPECT_EQ(accepted.out, CrLf({"[Other]", "a=2", "b=1"}));
}

TEST_F(CliOnPosix, AConflictedFileIsRefusedAndTextconvShowsItAsItIs) {
    // The opening marker is the second line, which is the line number the refusal must give.
    const std::string conflicted =
        CrLf({"[Configuration]", "<<<<<<< ours", "a=1", "=======", "a=2", ">>>>>>> theirs"});
    folder.write("Wincmd.ini", conflicted);
    // A refusal and not a question: there is no line about an answer, and the text starts with the
    // program's name.
    const std::string refusal =
        "mirquet-cli: Ending Sub OpenFileCheckValid:\nThe Input file holds an unresolved merge "
        "conflict.\n\n"
        "File:  \nWincmd.ini\n\nLine number (but line numbers change after sorting):  \n2\n";
    const Result format = run({"format", "Wincmd.ini"});
    EXPECT_EQ(format.status, 1);
    EXPECT_EQ(format.out, "");
    EXPECT_EQ(format.err, refusal);

    // A diff shows the conflict itself: the file as it is, in LF, without a word.
    const Result shown = run({"textconv", "Wincmd.ini"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "[Configuration]\n<<<<<<< ours\na=1\n=======\na=2\n>>>>>>> theirs\n");
    EXPECT_EQ(shown.err, "");

    // The input is in order this time, and the conflict is in the file about to be replaced. It
    // must be found before anything is written, or the unresolved text would be lost.
    folder.write("sep.ini", kSeparated);
    folder.write("num.ini", conflicted);
    const Result restore = run({"restore", "sep.ini", "num.ini"});
    EXPECT_EQ(restore.status, 1);
    EXPECT_NE(restore.err.find("The Output file holds an unresolved merge conflict."),
              std::string::npos);
    EXPECT_EQ(folder.read("num.ini"), conflicted);
}

// A hard link gives one file two names, so comparing the names is not enough to tell that input
// and output are the same.
TEST_F(CliOnPosix, InputAndOutputMustDiffer) {
    folder.write("Wincmd.ini", kIni);
    std::filesystem::create_hard_link(folder.path() / "Wincmd.ini", folder.path() / "same.ini");
    for (const std::string output : {"Wincmd.ini", "same.ini"}) {
        const Result result = run({"format", "Wincmd.ini", output});
        EXPECT_EQ(result.status, 1);
        // The message repeats the output name as it was given, same.ini in the second round, not
        // the name of the input.
        EXPECT_EQ(
            result.err,
            "mirquet-cli: Ending NumToSep:\nInput and output files must be different.  File:\n" +
                output + "\n");
        // Checked in each round, as the file is at once input and output and a write through
        // either name would change it.
        EXPECT_EQ(folder.read("Wincmd.ini"), kIni);
    }
}

TEST_F(CliOnPosix, TextconvShowsFormattedTextAndNeverBreaksADiff) {
    // An LF file with a byte order mark: formatted, in LF, without the mark.
    folder.write("Wincmd.ini",
                 "\xEF\xBB\xBF[Configuration]\nb=2\na=1\n[DirMenu]\nmenu2=y\nmenu1=x\n");
    // The option must make no difference: textconv asks no question that --yes could answer.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"textconv", "Wincmd.ini"},
          {"--yes", "textconv", "Wincmd.ini"}}) {
        const Result formatted = run(arguments);
        EXPECT_EQ(formatted.status, 0);
        EXPECT_EQ(formatted.err, "");
        EXPECT_EQ(formatted.out, "[Configuration]\na=1\nb=2\n[DirMenu]\n \nmenu=x\n \nmenu=y\n");
    }

    // A line that the file manager ignores is kept, as Yes keeps it.
    folder.write("blank.bar", "[Buttonbar]\nButtoncount=1\nbutton1=a\n\ncmd1=b\n");
    const Result kept = run({"textconv", "blank.bar"});
    EXPECT_EQ(kept.status, 0);
    EXPECT_EQ(kept.err, "");
    // The empty line between button1 and cmd1 has no '=' and comes out as a line of "=" alone,
    // still below the button line it followed.
    EXPECT_EQ(kept.out, "[Buttonbar]\n \nButtoncount=1\n \nbutton=a\n=\ncmd=b\n");
    // With --yes, format gives the same bytes. The input has LF ends, so its output has them too,
    // and the two can be compared directly.
    EXPECT_EQ(run({"--yes", "format", "blank.bar"}).out, kept.out);

    // A file the rules refuse: shown as it is, in LF, with the first line of format's message
    // and its line number in one line.
    const std::string refused = "[Buttonbar]\r\nButtoncount=1\r\nbutton1=a\r\ncmd=b\r\n";
    folder.write("my.bar", refused);
    const Result shown = run({"textconv", "my.bar"});
    const Result format = run({"format", "my.bar"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "[Buttonbar]\nButtoncount=1\nbutton1=a\ncmd=b\n");
    EXPECT_EQ(format.status, 1);
    // The expected note is taken from what format prints: its first line, the title, is cut off,
    // and of the rest only the text up to the next line end is used. So the two commands cannot
    // drift apart in wording.
    const std::string message = format.err.substr(format.err.find('\n') + 1);
    EXPECT_EQ(shown.err, "mirquet-cli textconv: my.bar: shown unformatted: " +
                             message.substr(0, message.find('\n')) + ", line 4\n");

    // A file without the header is used without a question; its CR LF become LF.
    folder.write("other.ini", "[Other]\r\nb=1\r\na=2\r\n");
    const Result other = run({"textconv", "other.ini"});
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.out, "[Other]\na=2\nb=1\n");
    EXPECT_EQ(other.err, "");
}

// The reason must be specific to each cause, so the whole message is compared. The folder is named
// like a settings file, so that its name alone does not give it away.
TEST_F(CliOnPosix, AFileThatCannotBeOpenedIsReportedWithTheSystemsReason) {
    std::filesystem::create_directory(folder.path() / "folder.ini");
    folder.write("Wincmd.ini", kIni);
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    // Two faults of the input, then two of the output. The third reason speaks of a temporary file
    // because the output is first made under another name in the target's folder, and that folder
    // does not exist.
    for (const Case& c : {
             Case{{"format", "missing.ini"},
                  "mirquet-cli: Ending Sub OpenFileCheckValid:\nUnable to open file for Input.\n\n"
                  "File:  \nmissing.ini\n\nReason:  \nNo such file or directory\n"},
             Case{{"restore", "folder.ini", "out.ini"},
                  "mirquet-cli: Ending Sub OpenFileCheckValid:\nUnable to open file for Input.\n\n"
                  "File:  \nfolder.ini\n\nReason:  \nIs a directory\n"},
             Case{{"format", "Wincmd.ini", "no/such/folder.ini"},
                  "mirquet-cli: Ending Sub OpenFileCheckValid:\nUnable to open file for Output.\n\n"
                  "File:  \nno/such/folder.ini\n\nReason:  \n"
                  "No temporary file can be made in its folder: No such file or directory\n"},
             Case{{"format", "Wincmd.ini", "folder.ini"},
                  "mirquet-cli: Ending Sub OpenFileCheckValid:\nUnable to open file for Output.\n\n"
                  "File:  \nfolder.ini\n\nReason:  \nIt is not an ordinary file\n"},
         }) {
        // Adds the arguments to a failure's message, as the checks in the loop are the same for
        // each case.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Result result = run(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
    }
}

TEST_F(CliOnPosix, DoubleDashEndsTheOptions) {
    folder.write("-in.ini", kIni);
    // Before the double dash, -y is an option; after it, "-in.ini" is the input and "--yes" the
    // name of the output file, not the option.
    const Result formatted = run({"-y", "format", "--", "-in.ini", "--yes"});
    EXPECT_EQ(formatted.status, 0) << formatted.err;
    EXPECT_EQ(folder.read("--yes"), kSeparated);
}

TEST_F(CliOnPosix, TextconvWritesAn8BitFileInItsOwnBytes) {
    // Cyrillic in code page 1251: the code page is not known, so the bytes stay as they are.
    const std::string cp1251 = CrLf({"[Configuration]", "b=\xCF\xF0\xE8\xE2\xE5\xF2", "a=1"});
    folder.write("Wincmd.ini", cp1251);
    const Result shown = run({"textconv", "Wincmd.ini"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(shown.out, "[Configuration]\na=1\nb=\xCF\xF0\xE8\xE2\xE5\xF2\n");
}

// A file the rules refuse can still be shown as it is, but here there is no text to show, so
// textconv has to fail.
TEST_F(CliOnPosix, TextconvFailsAsFormatForAMissingFileOrAFolder) {
    std::filesystem::create_directory(folder.path() / "folder.ini");
    for (const std::string name : {"missing.ini", "folder.ini"}) {
        SCOPED_TRACE(name);
        const Result shown = run({"textconv", name});
        EXPECT_EQ(shown.status, 1);
        EXPECT_EQ(shown.out, "");
        // Compared with a fresh run of format on the same name, so the message must be the same in
        // full, without a mention of textconv.
        EXPECT_EQ(shown.err, run({"format", name}).err);
        EXPECT_NE(shown.err.find("Unable to open file for Input."), std::string::npos);
    }
}

// Status 2 sets a wrong command line apart from a run that failed, which ends with 1 in the tests
// above.
TEST_F(CliOnPosix, UsageErrorsNameTheFaultAndExitWithTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    // An option is not counted as a file: "-y restore" still lacks its input. In the last case -a,
    // -b and -c follow the double dash and are three names, one more than format takes, so the
    // complaint is about their number and not about an unknown option.
    for (const Case& c :
         {Case{{}, "missing command"}, Case{{"format"}, "missing INPUT"},
          Case{{"-y", "restore"}, "missing INPUT"}, Case{{"textconv"}, "missing FILE"},
          Case{{"format", "a", "b", "c"}, "too many arguments"},
          Case{{"textconv", "a", "b"}, "too many arguments"},
          Case{{"help"}, "unknown command help"}, Case{{"sort", "a"}, "unknown command sort"},
          Case{{"--fast", "format", "a"}, "unknown option --fast"},
          Case{{"format", "--", "-a", "-b", "-c"}, "too many arguments"}}) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Result result = run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        // Only the first line differs between the cases; the usage and the closing hint below it
        // are shared.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "mirquet-cli: " + c.problem);
        // The line end in front makes sure that the usage starts a line of its own.
        EXPECT_NE(result.err.find("\nUsage: mirquet-cli [-y] format INPUT [OUTPUT]\n"),
                  std::string::npos);
        EXPECT_TRUE(
            result.err.ends_with("Try 'mirquet-cli --help' for the commands, options and "
                                 "exit codes.\n"));
    }
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // A search backwards from position 0 can match only there, so this checks how the text begins.
    EXPECT_EQ(help.out.rfind("Usage: mirquet-cli", 0), 0U);
    // The commands are looked for with a line end and two spaces in front, so that a word like
    // "format" within a sentence does not count as its entry in the list.
    for (const char* documented :
         {"\n  format ", "\n  restore ", "\n  textconv ", "\n  merge ", "\n  renumber ",
          "mirquet-cli merge [--marker-size N] [--all-sections] [--code-page N] BASE OURS "
          "THEIRS [OUTPUT]",
          "mirquet-cli renumber FILE [OUTPUT]", "-y, --yes", "\n  --  ", "Exit status:\n  0 ",
          "\n  1 ", "\n  2  a usage error", "LC_ALL, LC_COLLATE, LANG", "COMMANDER_INI"}) {
        EXPECT_NE(help.out.find(documented), std::string::npos) << documented;
    }
    const Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // MIRQUET_VERSION must be a string literal, as it is joined with its neighbours when compiled.
    // The comparison is exact, so nothing else may be printed.
    EXPECT_EQ(version.out, "mirquet-cli " MIRQUET_VERSION "\n");
}

}  // namespace
}  // namespace mirquet
