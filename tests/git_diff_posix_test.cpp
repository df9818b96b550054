// The README's recipe for git, end to end with real git: settings files kept in a repository
// show normalised diffs in LF, whatever their line ends, encoding or the letter case of their
// names, and a file that cannot be formatted never breaks the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/file_forms.h"
#include "support/shell.h"
#include "support/temp_folder.h"

namespace mirquet {
namespace {

class GitDiffOnPosix : public ::testing::Test {
  protected:
    void SetUp() override {
        if (git("git --version").status != 0) {
            GTEST_SKIP() << "git is not installed (scripts/install-deps.sh installs it).";
        }
        for (const std::string& command :
             {std::string("git init -q ."), std::string("git config user.email t@example.org"),
              std::string("git config user.name Tester"),
              std::string("git config diff.wincmd.textconv '" MIRQUET_CLI " textconv'"),
              std::string("git config diff.wincmd.cachetextconv true"),
              std::string("git config diff.wincmd.xfuncname '^\\[.*\\]'")}) {
            ASSERT_EQ(git(command).status, 0) << command;
        }
        folder.write(".gitattributes",
                     "*.[Ii][Nn][Ii] diff=wincmd whitespace=-trailing-space\n"
                     "*.[Bb][Aa][Rr] diff=wincmd whitespace=-trailing-space\n");
    }

    testing::ShellResult git(const std::string& command) {
        return testing::RunShell(folder, command);
    }

    testing::TempFolder folder;
};

// A Wincmd.ini with a hotlist of the given entries, each name with its folder, and settings.
std::string Wincmd(const std::vector<std::string>& entries, const std::string& extraSetting) {
    std::string text = "[Configuration]\nInstallDir=C:\\totalcmd\nLanguageIni=wcmd_deu.lng\n" +
                       extraSetting + "[DirMenu]\n";
    int number = 0;
    for (const std::string& entry : entries) {
        ++number;
        // Entries are numbered from 1 in list order: "Projects" in first place gives
        // menu1=Projects and cmd1=cd C:\Projects. An insertion therefore renumbers all entries
        // behind it.
        text += "menu" + std::to_string(number) + "=" + entry + "\n";
        text += "cmd" + std::to_string(number) + "=cd C:\\" + entry + "\n";
    }
    return text + "[Layout]\nButtonBar=1\nDriveBar1=1\n";
}

// Expects text with bare LF line ends; a CR already present would be doubled.
std::string Utf16WithCrLf(const std::string& text) {
    std::string crLf;
    for (const char c : text) {
        if (c == '\n') {
            crLf += '\r';
        }
        crLf += c;
    }
    return EncodeFile(crLf, Encoding::Utf16Le);
}

// The added and removed lines of a diff, with their sign, sorted.
std::vector<std::string> ChangedLines(const std::string& diff) {
    std::vector<std::string> lines;
    std::istringstream in(diff);
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();  // a file with CR LF line ends shows them
        }
        const bool changed = line.starts_with('+') || line.starts_with('-');
        // Drops the two header lines that name the files, which start with the same signs as
        // changed lines.
        if (changed && !line.starts_with("+++") && !line.starts_with("---")) {
            lines.push_back(line);
        }
    }
    // Expected lists must be in byte order as well: space, then capitals, then small letters.
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(GitDiffOnPosix, ShowsOnlyTheInsertedEntryAndTheAddedSettingAsUtf8Text) {
    const std::vector<std::string> before = {"Projects", "Downloads", "Music", "Photos", "Work"};
    std::vector<std::string> after = before;
    after.insert(after.begin() + 2,
                 "\xC3\x9C"
                 "bersicht");  // "Übersicht", in the middle
    const std::string bar = "[Buttonbar]\nButtoncount=2\nbutton1=a.exe\ncmd1=a\n\nbutton2=b\n";
    folder.write("Wincmd.ini", Wincmd(before, ""));
    folder.write("UNICODE.INI", Utf16WithCrLf(Wincmd(before, "")));
    folder.write("ODD.BAR", bar);
    ASSERT_EQ(git("git add -A && git commit -qm before").status, 0);

    folder.write("Wincmd.ini", Wincmd(after, "SortUpper=1\n"));
    folder.write("UNICODE.INI", Utf16WithCrLf(Wincmd(after, "SortUpper=1\n")));
    folder.write("ODD.BAR", bar + "cmd2=b\n");

    const std::vector<std::string> expected = {"+ ", "+SortUpper=1",
                                               "+cmd=cd C:\\\xC3\x9C"
                                               "bersicht",
                                               "+menu=\xC3\x9C"
                                               "bersicht"};
    for (const std::string file : {"Wincmd.ini", "UNICODE.INI"}) {
        SCOPED_TRACE(file);
        const testing::ShellResult diff = git("git diff -- " + file);
        EXPECT_EQ(diff.status, 0);
        EXPECT_EQ(ChangedLines(diff.out), expected) << diff.out;
        EXPECT_EQ(diff.out.find('\0'), std::string::npos) << "UTF-16 is shown as UTF-8";
        EXPECT_EQ(diff.out.find('\r'), std::string::npos) << "no line ends in CR";
        EXPECT_NE(diff.out.find("@@ [DirMenu]"), std::string::npos) << "hunks name their section";
        // The separator's one space is no white-space fault, which a coloured diff would mark
        // with a red background.
        const testing::ShellResult coloured = git("git -c color.diff=always diff -- " + file);
        EXPECT_EQ(coloured.out.find("\x1b[41m"), std::string::npos) << coloured.out;
    }
    const testing::ShellResult odd = git("git diff -- ODD.BAR");
    EXPECT_EQ(odd.status, 0);
    EXPECT_EQ(ChangedLines(odd.out), std::vector<std::string>{"+cmd=b"}) << odd.out;
    EXPECT_EQ(git("git diff").status, 0) << "the whole diff goes through";
}

// During a merge conflict the diff goes through without a word on standard error: the file with
// git's markers is shown as it is, in LF, beside its formatted sides.
TEST_F(GitDiffOnPosix, AConflictedFileIsShownWithItsMarkersAndNoMessage) {
    folder.write("Wincmd.ini", "[Configuration]\r\nb=1\r\na=1\r\n");
    ASSERT_EQ(git("git add -A && git commit -qm base && git checkout -qb other").status, 0);
    folder.write("Wincmd.ini", "[Configuration]\r\nb=1\r\na=2\r\n");
    ASSERT_EQ(git("git commit -qam other && git checkout -q @{-1}").status, 0);
    folder.write("Wincmd.ini", "[Configuration]\r\nb=1\r\na=3\r\n");
    ASSERT_EQ(git("git commit -qam ours").status, 0);
    ASSERT_NE(git("git merge -q other").status, 0) << "the merge conflicts";

    const testing::ShellResult diff = git("git diff");
    EXPECT_EQ(diff.status, 0);
    EXPECT_EQ(diff.err, "");
    EXPECT_NE(diff.out.find("<<<<<<< HEAD"), std::string::npos) << diff.out;
    EXPECT_EQ(diff.out.find('\r'), std::string::npos) << diff.out;
}

}  // namespace
}  // namespace mirquet
