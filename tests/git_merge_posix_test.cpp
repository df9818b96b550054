// The README's merge driver for git, end to end with real git: two branches that each insert a
// hotlist entry and a button (the menus renumbered as the file manager does) merge cleanly with
// both in the file's own form, and a contradicting change stops the merge with git's markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/file_forms.h"
#include "support/shell.h"
#include "support/temp_folder.h"

namespace mirquet {
namespace {

class GitMergeOnPosix : public ::testing::Test {
  protected:
    void SetUp() override {
        if (git("git --version").status != 0) {
            GTEST_SKIP() << "git is not installed (scripts/install-deps.sh installs it).";
        }
        for (const std::string& command :
             {std::string("git init -q -b main ."),
              std::string("git config user.email t@example.org"),
              std::string("git config user.name Tester"),
              std::string("git config merge.wincmd.name 'Mirquet structural merge'"),
              std::string("git config merge.wincmd.driver '" MIRQUET_CLI
                          " merge --marker-size %L %O %A %B %A'")}) {
            ASSERT_EQ(git(command).status, 0) << command;
        }
        folder.write(".gitattributes",
                     "*.[Ii][Nn][Ii] merge=wincmd\n*.[Bb][Aa][Rr] merge=wincmd\n");
    }

    testing::ShellResult git(const std::string& command) {
        return testing::RunShell(folder, command);
    }

    // Commits the files on the branch, created from main when it is new.
    void commitOn(const std::string& branch,
                  const std::vector<std::pair<std::string, std::string>>& files) {
        ASSERT_EQ(git("git checkout -q " + branch + " 2>/dev/null || git checkout -q -b " + branch)
                      .status,
                  0);
        for (const auto& [name, bytes] : files) {
            folder.write(name, bytes);
        }
        ASSERT_EQ(git("git add -A && git commit -qm " + branch).status, 0);
    }

    testing::TempFolder folder;
};

// A Wincmd.ini with a hotlist of the given entries, numbered from 1, each line ended by CR LF.
std::string Wincmd(const std::vector<std::string>& entries, const std::string& sortUpper = "1") {
    std::string text = "[Configuration]\r\nInstallDir=C:\\totalcmd\r\nSortUpper=" + sortUpper +
                       "\r\n[DirMenu]\r\n";
    int number = 0;
    for (const std::string& entry : entries) {
        const std::string n = std::to_string(++number);
        text += "menu" + n + "=" + entry + "\r\ncmd" + n + "=cd C:\\" + entry + "\r\n";
    }
    return text + "[Layout]\r\nButtonBar=1\r\n";
}

// A button bar of the given programs, numbered from 1, with its button count.
std::string Bar(const std::vector<std::string>& programs) {
    std::string text = "[Buttonbar]\r\nButtoncount=" + std::to_string(programs.size()) + "\r\n";
    int number = 0;
    for (const std::string& program : programs) {
        const std::string n = std::to_string(++number);
        text += "button" + n + "=" + program + ",0\r\ncmd" + n + "=" + program + "\r\n";
    }
    return text;
}

std::string Utf16(const std::string& text) {
    return EncodeFile(text, Encoding::Utf16Le);
}

const std::vector<std::string> kEntries = {"Projects", "Downloads", "Music", "Photos", "Work"};
const std::vector<std::string> kPrograms = {"notepad.exe", "calc.exe", "cmd.exe"};

// The list with the item inserted before the given place.
std::vector<std::string> With(std::vector<std::string> list, std::size_t at, std::string item) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return list;
}

TEST_F(GitMergeOnPosix, InsertsOnTwoBranchesMergeCleanlyInTheFilesOwnForm) {
    const std::string ours =
        "M\xFC"
        "nchen";  // 8-bit, Latin-1
    const std::string theirs =
        "\xC3\x9C"
        "bersicht";  // UTF-8 text, UTF-16 in the file
    commitOn("main", {{"Wincmd.ini", Wincmd(kEntries)},
                      {"Unicode.ini", Utf16(Wincmd(kEntries))},
                      {"Default.bar", Bar(kPrograms)}});
    commitOn("theirs", {{"Wincmd.ini", Wincmd(With(kEntries, 4, "Theirs"))},
                        {"Unicode.ini", Utf16(Wincmd(With(kEntries, 4, theirs)))},
                        {"Default.bar", Bar(With(kPrograms, 3, "theirs.exe"))}});
    commitOn("main", {{"Wincmd.ini", Wincmd(With(kEntries, 1, ours))},
                      {"Unicode.ini", Utf16(Wincmd(With(kEntries, 1, "Ours")))},
                      {"Default.bar", Bar(With(kPrograms, 0, "ours.exe"))}});

    const testing::ShellResult merge = git("git merge -q --no-edit theirs");
    EXPECT_EQ(merge.status, 0) << merge.out << merge.err;
    EXPECT_EQ(folder.read("Wincmd.ini"), Wincmd(With(With(kEntries, 1, ours), 5, "Theirs")));
    EXPECT_EQ(folder.read("Unicode.ini"),
              Utf16(Wincmd(With(With(kEntries, 1, "Ours"), 5, theirs))));
    EXPECT_EQ(folder.read("Default.bar"),
              Bar({"ours.exe", "notepad.exe", "calc.exe", "cmd.exe", "theirs.exe"}));
    EXPECT_EQ(git("git status --porcelain").out, "");
}

TEST_F(GitMergeOnPosix, AContradictingChangeStopsTheMergeWithMarkers) {
    commitOn("main", {{"Wincmd.ini", Wincmd(kEntries, "1")}});
    commitOn("theirs", {{"Wincmd.ini", Wincmd(With(kEntries, 5, "Theirs"), "3")}});
    commitOn("main", {{"Wincmd.ini", Wincmd(kEntries, "2")}});

    const testing::ShellResult merge = git("git merge -q --no-edit theirs");
    EXPECT_EQ(merge.status, 1) << merge.out << merge.err;
    const std::string expected =
        "[Configuration]\r\nInstallDir=C:\\totalcmd\r\n<<<<<<< ours\r\nSortUpper=2\r\n"
        "=======\r\nSortUpper=3\r\n>>>>>>> theirs\r\n[DirMenu]\r\n";
    EXPECT_EQ(folder.read("Wincmd.ini").substr(0, expected.size()), expected);
    EXPECT_NE(folder.read("Wincmd.ini").find("menu6=Theirs\r\n"), std::string::npos)
        << "the clean part of the merge is in";
}

}  // namespace
}  // namespace mirquet
