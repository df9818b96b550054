// The names the first run proposes where the settings file holds none: the file manager's
// settings, the home or program folder, outputs beside the input or in the documents folder.
#include "commands/default_names.h"

#include <gtest/gtest.h>

#include "commands/command_flows.h"
#include "support/command_fixtures.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "testing/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;
using testing::TestSession;
using namespace testing::command_fixtures;

// Takes every proposal as it stands and follows one run from the empty settings file to the
// written output. Both variables are set before NumToSep runs, because the proposals depend on
// them and the values of the machine running the tests would otherwise decide the result.
TEST(NumToSep, FirstRunProposesTheDefaultsAndRemembersTheNames) {
    const testing::ScopedEnvironment commanderIni("COMMANDER_INI", std::nullopt);
    const testing::ScopedEnvironment home("HOME", kHome);
    TestSession t;
    // The input has to lie exactly where the open dialog will propose it, since the test chooses
    // no other name and the command then reads the proposed one.
    t.fileSystem.files[In(kFirstFolder, "Wincmd.ini")] = kIni;
    NumToSep(t.session);

    // Stops the test here when the count differs, because the checks below index both dialogs: the
    // open dialog comes first, the save dialog second.
    ASSERT_EQ(t.ui.dialogs.size(), 2U);
    const CommonDialog& open = t.ui.dialogs[0].properties;
    EXPECT_TRUE(t.ui.dialogs[0].open);
    EXPECT_TRUE(open.CancelError);
    EXPECT_EQ(open.DialogTitle, "Select input Wincmd.ini file");
    EXPECT_EQ(open.FileName, In(kFirstFolder, "Wincmd.ini"));
    EXPECT_EQ(open.Filter,
              (std::vector<std::pair<std::string, std::string>>{{"Wincmd.ini (*.ini)", "*.ini"},
                                                                {"Button bars (*.bar)", "*.bar"},
                                                                {"All files", "*.*"}}));
    EXPECT_EQ(open.Flags, kFileMustExist);
    const CommonDialog& save = t.ui.dialogs[1].properties;
    EXPECT_FALSE(t.ui.dialogs[1].open);
    EXPECT_EQ(save.DialogTitle, "Specify output sorted and separated file");
    // The separated file's name is the whole "Wincmd.ini" with "_Sep.ini" after it, so the first
    // extension stays inside the name.
    EXPECT_EQ(save.FileName, In(kFirstFolder, "Wincmd.ini_Sep.ini"));
    EXPECT_EQ(save.Filter,
              (std::vector<std::pair<std::string, std::string>>{{"All files", "*.*"}}));
    EXPECT_EQ(save.Flags, kFileMustExist) << "the one dialog keeps its properties";

    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(t.fileSystem.files[In(kFirstFolder, "Wincmd.ini_Sep.ini")], kSeparated);
    // Three names are remembered, one a line: input, separated file, numbered file. The third is
    // stored although no dialog has asked for it in this run.
    EXPECT_EQ(t.fileSystem.files[kSettings],
              CrLf({In(kFirstFolder, "Wincmd.ini"), In(kFirstFolder, "Wincmd.ini_Sep.ini"),
                    In(kFirstFolder, "Wincmd.ini_Num.ini")}));
    // A finished command leaves none of these file numbers open.
    for (const int number : {1, 2, 3, 5}) {
        EXPECT_FALSE(t.files.isOpen(number));
    }
}

#ifndef _WIN32
// Without a home folder the input is proposed in the current folder, never in the program's.
TEST(NumToSep, FirstRunWithoutAHomeFolderProposesTheCurrentFolder) {
    const testing::ScopedEnvironment commanderIni("COMMANDER_INI", std::nullopt);
    const testing::ScopedEnvironment home("HOME", std::nullopt);
    TestSession t;
    NumToSep(t.session);
    // Checks for at least one dialog instead of a count: no input file exists in this session, and
    // what follows the first proposal is not this test's concern.
    ASSERT_FALSE(t.ui.dialogs.empty());
    EXPECT_EQ(t.ui.dialogs[0].properties.FileName, In(".", "Wincmd.ini"));
}
#endif

// The first run's proposals, by the environment and what can be written where. The program's
// folder is /opt/mirquet; the settings file goes to the user's folder when it cannot be written.
struct FirstRunCase {
    const char* name;
    // No value means the variable is unset, which differs from an empty text; the table holds a
    // case of both, and both fall back to the first folder.
    std::optional<std::string> commanderIni;  // COMMANDER_INI
    std::optional<std::string> documents;     // XDG_DOCUMENTS_DIR
    // A folder listed here also covers what lies below it: listing the home folder alone rules out
    // its Documents folder too.
    std::vector<std::string> unwritable;      // folders in which nothing can be written
    // Up to three lines in the order input, separated, numbered. An empty or absent line leaves
    // that name to the defaults.
    std::string remembered;                   // the settings file's content, when there is one
    std::string input;                        // proposed in the open dialog
    std::string output;                       // proposed in the save dialog
    std::string numbered;                     // remembered as the third name
};

// The cases fix an order of preference. Input: the remembered name, then COMMANDER_INI if that
// file exists, then the first folder. Outputs: the remembered name, then the input's folder if it
// can be written, XDG_DOCUMENTS_DIR, ~/Documents, the home folder, and finally the input's folder
// again.
TEST(NumToSep, FirstRunProposesTheFileManagersSettingsAndAWritableFolder) {
    const std::string tc = "/tc";
    // Outputs take their folder from the input but not its file name: a remembered /w/a.ini gives
    // Wincmd.ini_Sep.ini in /w, not a.ini_Sep.ini.
    const FirstRunCase cases[] = {
        {"the home folder (on Windows the program's)",
         std::nullopt,
         std::nullopt,
         {},
         "",
         In(kFirstFolder, "Wincmd.ini"),
         In(kFirstFolder, "Wincmd.ini_Sep.ini"),
         In(kFirstFolder, "Wincmd.ini_Num.ini")},
        {"COMMANDER_INI names an existing file: the outputs go beside it",
         "/tc/wincmd.ini",
         std::nullopt,
         {},
         "",
         "/tc/wincmd.ini",
         In(tc, "Wincmd.ini_Sep.ini"),
         In(tc, "Wincmd.ini_Num.ini")},
        {"COMMANDER_INI names no file",
         "/tc/missing.ini",
         std::nullopt,
         {},
         "",
         In(kFirstFolder, "Wincmd.ini"),
         In(kFirstFolder, "Wincmd.ini_Sep.ini"),
         In(kFirstFolder, "Wincmd.ini_Num.ini")},
        {"COMMANDER_INI is empty",
         "",
         std::nullopt,
         {},
         "",
         In(kFirstFolder, "Wincmd.ini"),
         In(kFirstFolder, "Wincmd.ini_Sep.ini"),
         In(kFirstFolder, "Wincmd.ini_Num.ini")},
        {"a remembered name always wins",
         "/tc/wincmd.ini",
         "/docs",
         {kFolder},
         CrLf({"/w/a.ini", "/w/s.ini", "/w/n.ini"}),
         "/w/a.ini",
         "/w/s.ini",
         "/w/n.ini"},
        {"an empty remembered name gets the default",
         "/tc/wincmd.ini",
         std::nullopt,
         {},
         CrLf({"", "/w/s.ini", "/w/n.ini"}),
         "/tc/wincmd.ini",
         "/w/s.ini",
         "/w/n.ini"},
        {"the outputs go beside a remembered input",
         "/tc/wincmd.ini",
         std::nullopt,
         {},
         CrLf({"/w/a.ini"}),
         "/w/a.ini",
         In("/w", "Wincmd.ini_Sep.ini"),
         In("/w", "Wincmd.ini_Num.ini")},
#ifndef _WIN32
        {"XDG_DOCUMENTS_DIR when the input's folder is read-only",
         "/tc/wincmd.ini",
         "/docs",
         {tc},
         "",
         "/tc/wincmd.ini",
         "/docs/Wincmd.ini_Sep.ini",
         "/docs/Wincmd.ini_Num.ini"},
        {"~/Documents without XDG_DOCUMENTS_DIR",
         "/tc/wincmd.ini",
         std::nullopt,
         {tc},
         "",
         "/tc/wincmd.ini",
         kHome + "/Documents/Wincmd.ini_Sep.ini",
         kHome + "/Documents/Wincmd.ini_Num.ini"},
        {"the home folder when ~/Documents cannot be written",
         "/tc/wincmd.ini",
         std::nullopt,
         {tc, kHome + "/Documents"},
         "",
         "/tc/wincmd.ini",
         kHome + "/Wincmd.ini_Sep.ini",
         kHome + "/Wincmd.ini_Num.ini"},
        {"the input's folder when nothing can be written",
         "/tc/wincmd.ini",
         std::nullopt,
         {tc, kHome},
         "",
         "/tc/wincmd.ini",
         "/tc/Wincmd.ini_Sep.ini",
         "/tc/Wincmd.ini_Num.ini"},
#endif
    };
    // An empty folder on the real disk, shared by the cases and declared before the loop so that
    // it outlives the variable pointing to it. Without it, the desktop settings of the machine
    // could name a documents folder.
    const testing::TempFolder config;  // no user-dirs.dirs
    for (const FirstRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set inside the loop, so that one case's environment ends before the next case begins.
        const testing::ScopedEnvironment commanderIni("COMMANDER_INI", c.commanderIni);
        const testing::ScopedEnvironment documents("XDG_DOCUMENTS_DIR", c.documents);
        const testing::ScopedEnvironment homeFolder("HOME", kHome);
        const testing::ScopedEnvironment configFolder(kConfigVariable, config.path().string());
        TestSession t;
        t.fileSystem.unwritable.insert(c.unwritable.begin(), c.unwritable.end());
        // The three possible inputs exist in every case, which leaves /tc/missing.ini as the one
        // proposed path without a file.
        t.fileSystem.files["/tc/wincmd.ini"] = kIni;
        t.fileSystem.files[In(kFirstFolder, "Wincmd.ini")] = kIni;
        t.fileSystem.files["/w/a.ini"] = kIni;
        if (!c.remembered.empty()) {
            t.fileSystem.files[kSettings] = c.remembered;
            // The same content goes to the user's folder as well, because the case with an
            // unwritable program folder looks for its settings there.
            t.fileSystem.files[config.path().string() + kConfigFolder] = c.remembered;
        }
        // False just for the case where nothing can be written; there the proposal is still made,
        // but the run must show a message and leave no output.
        const bool written = t.fileSystem.canWrite(c.output);
        NumToSep(t.session);
        ASSERT_EQ(t.ui.dialogs.size(), 2U);
        EXPECT_EQ(t.ui.dialogs[0].properties.FileName, c.input);
        EXPECT_EQ(t.ui.dialogs[1].properties.FileName, c.output);
        // Read from the state, since this command opens no dialog for the third name.
        EXPECT_EQ(t.state.NumberedPath, c.numbered);
        EXPECT_EQ(t.ui.messages.empty(), written) << "only where nothing can be written";
        EXPECT_EQ(t.fileSystem.files.contains(c.output), written);
    }
}

#ifndef _WIN32
// The desktop names its documents folder in user-dirs.dirs, often in the user's language.
TEST(NumToSep, FirstRunProposesTheDocumentsFolderThatUserDirsNames) {
    const testing::TempFolder config;
    // Another key and a comment stand before the documents line, so taking the first folder in the
    // file would give Schreibtisch and fail.
    config.write("user-dirs.dirs",
                 "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                 "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    const testing::ScopedEnvironment commanderIni("COMMANDER_INI", "/tc/wincmd.ini");
    // Unset, so that the folder has to come from the file.
    const testing::ScopedEnvironment documents("XDG_DOCUMENTS_DIR", std::nullopt);
    const testing::ScopedEnvironment homeFolder("HOME", kHome);
    const testing::ScopedEnvironment configFolder("XDG_CONFIG_HOME", config.path().string());
    TestSession t;
    // Needed to reach the documents folder at all: with /tc writable, the output would be proposed
    // beside the input.
    t.fileSystem.unwritable.insert("/tc");
    t.fileSystem.files["/tc/wincmd.ini"] = kIni;
    NumToSep(t.session);
    ASSERT_EQ(t.ui.dialogs.size(), 2U);
    EXPECT_EQ(t.ui.dialogs[1].properties.FileName, kHome + "/Dokumente/Wincmd.ini_Sep.ini");
}

// An empty result means that no folder is named. $HOME is replaced as a whole name, so
// "$HOME/Dokumente" becomes /home/u/Dokumente while "$HOMEX/y" gives nothing; commented lines,
// relative paths and a value without its closing quote give nothing either. The last line needs no
// line end.
TEST(DocumentsFolderIn, ReadsTheDocumentsLineOfUserDirs) {
    const std::pair<std::string, std::string> cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/home/u/Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs\"", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/u"},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/x\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOMEX/y\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"\n", ""},
        {"", ""},
    };
    for (const auto& [text, folder] : cases) {
        // The home folder is passed in, so these cases need no environment variables.
        EXPECT_EQ(DocumentsFolderIn(text, "/home/u"), folder) << text;
    }
}
#endif

}  // namespace
}  // namespace mirquet
