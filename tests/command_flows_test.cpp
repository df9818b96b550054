#include "commands/command_flows.h"

#include <gtest/gtest.h>

#include "platform/files/paths.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "testing/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;
using testing::TestSession;

const std::string kFolder = "/opt/mirquet";

// A file in the program's folder, spelt with the platform's separator.
std::string InFolder(const std::string& name) {
    return kFolder + kPathSeparator + name;
}

const std::string kSettings = InFolder("Mirquet.cfg");

// The home folder of the tests, where the first run proposes its input (on Windows, the
// program's folder).
const std::string kHome = "/home/u";
#ifdef _WIN32
const std::string kFirstFolder = kFolder;
#else
const std::string kFirstFolder = kHome;
#endif

// A file in the folder, spelt with the platform's separator.
std::string In(const std::string& folder, const std::string& name) {
    return folder + kPathSeparator + name;
}

// The variable that names the user's configuration folder, and where the settings file goes
// in the folder it names.
#ifdef _WIN32
constexpr const char* kConfigVariable = "APPDATA";
constexpr const char* kConfigFolder = "\\Mirquet\\Mirquet.cfg";
#else
constexpr const char* kConfigVariable = "XDG_CONFIG_HOME";
constexpr const char* kConfigFolder = "/mirquet/Mirquet.cfg";
#endif
const std::string kIni = CrLf({"[Configuration]", "b=2", "a=1", "[DirMenu]", "menu1=x"});
const std::string kSeparated = CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", " ", "menu=x"});
const std::string kNumbered = CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", "menu1=x"});

TEST(NumToSep, FirstRunProposesTheDefaultsAndRemembersTheNames) {
    const testing::ScopedEnvironment commanderIni("COMMANDER_INI", std::nullopt);
    const testing::ScopedEnvironment home("HOME", kHome);
    TestSession t;
    t.fileSystem.files[In(kFirstFolder, "Wincmd.ini")] = kIni;
    NumToSep(t.session);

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
    EXPECT_EQ(save.FileName, In(kFirstFolder, "Wincmd.ini_Sep.ini"));
    EXPECT_EQ(save.Filter,
              (std::vector<std::pair<std::string, std::string>>{{"All files", "*.*"}}));
    EXPECT_EQ(save.Flags, kFileMustExist) << "the one dialog keeps its properties";

    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(t.fileSystem.files[In(kFirstFolder, "Wincmd.ini_Sep.ini")], kSeparated);
    EXPECT_EQ(t.fileSystem.files[kSettings],
              CrLf({In(kFirstFolder, "Wincmd.ini"), In(kFirstFolder, "Wincmd.ini_Sep.ini"),
                    In(kFirstFolder, "Wincmd.ini_Num.ini")}));
    for (const int number : {1, 2, 3, 5}) {
        EXPECT_FALSE(t.files.isOpen(number));
    }
}

// The first run's proposals, by the environment and what can be written where. The program's
// folder is /opt/mirquet; the settings file goes to the user's folder when it cannot be written.
struct FirstRunCase {
    const char* name;
    std::optional<std::string> commanderIni;  // COMMANDER_INI
    std::optional<std::string> documents;     // XDG_DOCUMENTS_DIR
    std::vector<std::string> unwritable;      // folders in which nothing can be written
    std::string remembered;                   // the settings file's content, when there is one
    std::string input;                        // proposed in the open dialog
    std::string output;                       // proposed in the save dialog
    std::string numbered;                     // remembered as the third name
};

TEST(NumToSep, FirstRunProposesTheFileManagersSettingsAndAWritableFolder) {
    const std::string tc = "/tc";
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
    const testing::TempFolder config;  // no user-dirs.dirs
    for (const FirstRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::ScopedEnvironment commanderIni("COMMANDER_INI", c.commanderIni);
        const testing::ScopedEnvironment documents("XDG_DOCUMENTS_DIR", c.documents);
        const testing::ScopedEnvironment homeFolder("HOME", kHome);
        const testing::ScopedEnvironment configFolder(kConfigVariable, config.path().string());
        TestSession t;
        t.fileSystem.unwritable.insert(c.unwritable.begin(), c.unwritable.end());
        t.fileSystem.files["/tc/wincmd.ini"] = kIni;
        t.fileSystem.files[In(kFirstFolder, "Wincmd.ini")] = kIni;
        t.fileSystem.files["/w/a.ini"] = kIni;
        if (!c.remembered.empty()) {
            t.fileSystem.files[kSettings] = c.remembered;
            t.fileSystem.files[config.path().string() + kConfigFolder] = c.remembered;
        }
        const bool written = t.fileSystem.canWrite(c.output);
        NumToSep(t.session);
        ASSERT_EQ(t.ui.dialogs.size(), 2U);
        EXPECT_EQ(t.ui.dialogs[0].properties.FileName, c.input);
        EXPECT_EQ(t.ui.dialogs[1].properties.FileName, c.output);
        EXPECT_EQ(t.state.NumberedPath, c.numbered);
        EXPECT_EQ(t.ui.messages.empty(), written) << "only where nothing can be written";
        EXPECT_EQ(t.fileSystem.files.contains(c.output), written);
    }
}

#ifndef _WIN32
// The desktop names its documents folder in user-dirs.dirs, often in the user's language.
TEST(NumToSep, FirstRunProposesTheDocumentsFolderThatUserDirsNames) {
    const testing::TempFolder config;
    config.write("user-dirs.dirs",
                 "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                 "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    const testing::ScopedEnvironment commanderIni("COMMANDER_INI", "/tc/wincmd.ini");
    const testing::ScopedEnvironment documents("XDG_DOCUMENTS_DIR", std::nullopt);
    const testing::ScopedEnvironment homeFolder("HOME", kHome);
    const testing::ScopedEnvironment configFolder("XDG_CONFIG_HOME", config.path().string());
    TestSession t;
    t.fileSystem.unwritable.insert("/tc");
    t.fileSystem.files["/tc/wincmd.ini"] = kIni;
    NumToSep(t.session);
    ASSERT_EQ(t.ui.dialogs.size(), 2U);
    EXPECT_EQ(t.ui.dialogs[1].properties.FileName, kHome + "/Dokumente/Wincmd.ini_Sep.ini");
}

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
        EXPECT_EQ(DocumentsFolderIn(text, "/home/u"), folder) << text;
    }
}
#endif

TEST(SepToNum, RestoresWithTheRememberedNames) {
    TestSession t;
    t.fileSystem.files[kSettings] = CrLf({"/w/my.ini", "/w/my_Sep.ini", "/w/my_Num.ini"});
    t.fileSystem.files["/w/my_Sep.ini"] = kSeparated;
    SepToNum(t.session);
    ASSERT_EQ(t.ui.dialogs.size(), 2U);
    EXPECT_EQ(t.ui.dialogs[0].properties.DialogTitle, "Select input separated file");
    EXPECT_EQ(t.ui.dialogs[0].properties.FileName, "/w/my_Sep.ini");
    EXPECT_EQ(t.ui.dialogs[1].properties.DialogTitle, "Specify output numbered file");
    EXPECT_EQ(t.ui.dialogs[1].properties.FileName, "/w/my_Num.ini");
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(t.fileSystem.files["/w/my_Num.ini"], kNumbered);
}

TEST(SepToNum, RefusesAFileWhoseMenusAreNumbered) {
    TestSession t;
    t.fileSystem.files[kSettings] = CrLf({"/w/my.ini", "/w/my.ini_Sep.ini", "/w/my_Num.ini"});
    t.fileSystem.files["/w/my.ini_Sep.ini"] = kIni;
    SepToNum(t.session);
    EXPECT_EQ(t.ui.messages,
              std::vector{testing::Shown(
                  {.title = "Ending SepToNum:",
                   .message = "The input file is not formatted for comparison: its menus are "
                              "numbered. Restore a file that Format wrote.",
                   .file = "/w/my.ini_Sep.ini",
                   .section = "DIRMENU"})});
    EXPECT_FALSE(t.fileSystem.files.contains("/w/my_Num.ini"));
}

TEST(Commands, ACancelledDialogEndsTheProgramAndRemembersNothing) {
    for (const bool cancelSave : {false, true}) {
        SCOPED_TRACE(cancelSave ? "save dialog cancelled" : "open dialog cancelled");
        TestSession t;
        t.fileSystem.files[kSettings] = CrLf({"/w/old.ini"});
        t.ui.choices = {cancelSave ? std::optional<std::string>("/w/new.ini") : std::nullopt,
                        std::nullopt};
        NumToSep(t.session);
        EXPECT_TRUE(t.ui.ended);
        EXPECT_EQ(t.ui.dialogs.size(), cancelSave ? 2U : 1U);
        EXPECT_EQ(t.fileSystem.files[kSettings], CrLf({"/w/old.ini"}));
        EXPECT_TRUE(t.ui.messages.empty());
    }
}

TEST(Commands, InputAndOutputMustDiffer) {
    for (const bool alias : {false, true}) {
        SCOPED_TRACE(alias ? "another name of the input" : "the input's own name");
        TestSession t;
        t.fileSystem.files[kSettings] = CrLf({"/w/a.ini", "/w/s.ini", "/w/n.ini"});
        t.fileSystem.files["/w/a.ini"] = kIni;
        t.fileSystem.aliases["/w/link.ini"] = "/w/a.ini";
        t.ui.choices = {"/w/a.ini", alias ? "/w/link.ini" : "/w/a.ini"};
        NumToSep(t.session);
        ASSERT_EQ(t.ui.messages.size(), 1U);
        EXPECT_EQ(t.ui.messages[0].title, "Ending NumToSep:");
        EXPECT_EQ(t.ui.messages[0].buttons, Buttons::Ok);
        EXPECT_EQ(t.ui.messages[0].prompt,
                  "Input and output files must be different.  File:\r" + t.state.SeparatedPath);
        EXPECT_EQ(t.fileSystem.files[kSettings], CrLf({"/w/a.ini", "/w/s.ini", "/w/n.ini"}));
        EXPECT_EQ(t.fileSystem.files["/w/a.ini"], kIni);
        EXPECT_FALSE(t.ui.ended);
    }
}

TEST(Commands, NamesThatDifferInCaseOnlyAreDifferentFiles) {
    TestSession t;
    t.fileSystem.files["/w/a.ini"] = kIni;
    t.ui.choices = {"/w/a.ini", "/w/A.ini"};
    NumToSep(t.session);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(t.fileSystem.files["/w/A.ini"], kSeparated);
}

TEST(Commands, SettingsFileSetsAsManyNamesAsItHolds) {
    const testing::ScopedEnvironment home("HOME", kHome);
    struct Case {
        std::string settings;
        std::string input;
        std::string outputs;  // the folder of the outputs' defaults: the input's
    };
    const Case cases[] = {
        {"", In(kFirstFolder, "Wincmd.ini"), kFirstFolder},
        {CrLf({""}), In(kFirstFolder, "Wincmd.ini"), kFirstFolder},
        {CrLf({"/w/one.ini"}), "/w/one.ini", "/w"},
        {"/w/lf\nkept.ini", "/w/lf\nkept.ini", "/w"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("settings file: " + ::testing::PrintToString(c.settings));
        TestSession t;
        t.fileSystem.files[kSettings] = c.settings;
        t.ui.choices = {std::nullopt};
        NumToSep(t.session);
        EXPECT_EQ(t.state.InputIniPath, c.input);
        EXPECT_EQ(t.state.SeparatedPath, In(c.outputs, "Wincmd.ini_Sep.ini"));
        EXPECT_EQ(t.state.NumberedPath, In(c.outputs, "Wincmd.ini_Num.ini"));
    }
}

TEST(SepToNum, WarnsBeforeAnOutputMayReplaceTheIniFile) {
    struct Case {
        std::string output;
        bool iniExists;
        bool warned;
    };
    for (const Case& c : {Case{"/other/wInCmD.InI", true, true}, Case{"/w/a.ini", true, true},
                          Case{"/other/wincmd.ini", false, false}, Case{"/w/n.ini", true, false}}) {
        SCOPED_TRACE("output " + c.output);
        SCOPED_TRACE("output " + c.output);
        TestSession t;
        t.fileSystem.files[kSettings] = CrLf({"/w/a.ini", "/w/s.ini", "/w/n.ini"});
        t.fileSystem.files["/w/s.ini"] = kSeparated;
        if (c.iniExists) {
            t.fileSystem.files["/w/a.ini"] = kIni;
        }
        t.ui.choices = {"/w/s.ini", c.output};
        SepToNum(t.session);
        EXPECT_EQ(t.fileSystem.files[kSettings], CrLf({"/w/a.ini", "/w/s.ini", c.output}));
        if (!c.warned) {
            EXPECT_TRUE(t.ui.messages.empty());
            continue;
        }
        ASSERT_EQ(t.ui.messages.size(), 1U);
        const auto& shown = t.ui.messages[0];
        EXPECT_EQ(shown.title, "             Warning:");
        EXPECT_EQ(shown.buttons, Buttons::OkCancel);
        EXPECT_EQ(shown.defaultButton, DefaultButton::Second);
        EXPECT_EQ(
            shown.prompt,
            "The output file may overwrite an original Ini file, \r/w/a.ini.\rIt is important "
            "that original Ini files be backed up before being overwritten.  Continue?");
        EXPECT_EQ(t.state.MsgAnswer, kAnswerCancel);
        EXPECT_EQ(t.fileSystem.files.count(c.output),
                  c.iniExists && c.output == "/w/a.ini" ? 1U : 0U);
        EXPECT_FALSE(t.files.isOpen(2));
    }
}

TEST(Commands, AnOutputIsReplacedOnlyWhenTheCommandCompletes) {
    const std::string old = CrLf({"[Configuration]", "old=1"});
    const std::pair<std::string, std::vector<int16_t>> cases[] = {
        {CrLf({"[Configuration]", "[DirMenu]", "cmd=x"}), {}},  // a fault in the conversion
        {CrLf({"[Other]", "x"}), {kAnswerYes}},                 // a fault after a Yes
        {std::string("[Configuration]\r\n") + std::string(20001, '\r'), {}},  // too many lines
    };
    for (const auto& [input, answers] : cases) {
        SCOPED_TRACE("input: " + ::testing::PrintToString(input.substr(0, 60)));
        TestSession t;
        t.fileSystem.files["/w/a.ini"] = input;
        t.fileSystem.files["/w/out.ini"] = old;
        t.ui.choices = {"/w/a.ini", "/w/out.ini"};
        t.ui.answers = {answers.begin(), answers.end()};
        NumToSep(t.session);
        EXPECT_EQ(t.state.ErrorFlag, 1);
        EXPECT_EQ(t.fileSystem.files["/w/out.ini"], old);
        EXPECT_EQ(t.fileSystem.pendingOutputs, 0) << "no temporary file is left behind";
    }
}

TEST(Commands, AnOutputThatCannotBeCommittedIsReported) {
    TestSession t;
    t.fileSystem.files["/w/a.ini"] = kIni;
    t.fileSystem.failingCommits.insert("/w/s.ini");
    t.ui.choices = {"/w/a.ini", "/w/s.ini"};
    NumToSep(t.session);
    EXPECT_EQ(t.state.ErrorFlag, 1);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0], testing::Shown({.title = "Ending Sub NumToSep:",
                                                .message = "Unable to write the output file.",
                                                .file = "/w/s.ini"}));
    EXPECT_EQ(t.fileSystem.files.count("/w/s.ini"), 0U);
}

TEST(Commands, NoToTheQuestionAboutTheOutputLeavesItAlone) {
    TestSession t;
    t.fileSystem.files["/w/a.ini"] = kIni;
    t.fileSystem.files["/w/notes.txt"] = "notes\r\n";
    t.ui.choices = {"/w/a.ini", "/w/notes.txt"};
    NumToSep(t.session);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0].title, "Sub OpenFileCheckValid:");
    EXPECT_EQ(t.fileSystem.files["/w/notes.txt"], "notes\r\n");
    EXPECT_FALSE(t.files.isOpen(1));
}

TEST(Commands, AnOutputThatCannotBeOpenedLeavesTheInputOpenUntilTheNextCommand) {
    TestSession t;
    t.fileSystem.files["/w/a.ini"] = kIni;
    t.fileSystem.unwritable.insert("/w/out.ini");
    t.ui.choices = {"/w/a.ini", "/w/out.ini"};
    NumToSep(t.session);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0], testing::Shown({.title = "Ending Sub OpenFileCheckValid:",
                                                .message = "Unable to open file for Output.",
                                                .file = "/w/out.ini"}));
    EXPECT_TRUE(t.files.isOpen(1));
    t.ui.choices = {std::nullopt};
    NumToSep(t.session);
    EXPECT_FALSE(t.files.isOpen(1));
}

TEST(Commands, SettingsFileMovesToTheUserFolderWhenTheProgramFolderIsReadOnly) {
    const testing::ScopedEnvironment config(kConfigVariable, "/home/u/.config");
    const testing::ScopedEnvironment home("HOME", kHome);
    TestSession t;
    t.fileSystem.unwritable.insert(kSettings);
    t.fileSystem.files["/w/a.ini"] = kIni;
    t.ui.choices = {"/w/a.ini", "/w/s.ini"};
    NumToSep(t.session);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(t.fileSystem.files[std::string("/home/u/.config") + kConfigFolder],
              CrLf({"/w/a.ini", "/w/s.ini", In(kFirstFolder, "Wincmd.ini_Num.ini")}));
}

TEST(Commands, ASettingsFileThatCannotBeWrittenIsReportedAndTheCommandGoesOn) {
    const testing::ScopedEnvironment config(kConfigVariable, "/ro");
    TestSession t;
    t.fileSystem.unwritable = {kSettings, std::string("/ro") + kConfigFolder};
    t.fileSystem.files["/w/a.ini"] = kIni;
    t.ui.choices = {"/w/a.ini", "/w/s.ini"};
    NumToSep(t.session);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0], testing::Shown({.title = "Settings file:",
                                                .message = "Unable to write the settings file.",
                                                .file = std::string("/ro") + kConfigFolder}));
    EXPECT_EQ(t.fileSystem.files["/w/s.ini"], kSeparated);
}

}  // namespace
}  // namespace mirquet
