// The settings file that remembers the three names: read, written, moved to the user's folder
// when the program's folder is read-only, and never a reason to stop a command.
#include "commands/settings_file.h"

#include <gtest/gtest.h>

#include "commands/command_flows.h"
#include "support/command_fixtures.h"
#include "support/scoped_environment.h"
#include "testing/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;
using testing::TestSession;
using namespace testing::command_fixtures;

TEST(Commands, SettingsFileSetsAsManyNamesAsItHolds) {
    const testing::ScopedEnvironment home("HOME", kHome);
    struct Case {
        std::string settings;
        std::string input;
        std::string outputs;  // the folder of the outputs' defaults: the input's
    };
    // An empty file and an empty first line both leave the first run's proposal. In the last case
    // the lone line feed is part of the name, because only CR LF ends a line of this file.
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
        // The one file question gets no answer, so the paths checked below are the names the
        // settings file led to and not choices made in the dialogs.
        t.ui.choices = {std::nullopt};
        NumToSep(t.session);
        EXPECT_EQ(t.state.InputIniPath, c.input);
        EXPECT_EQ(t.state.SeparatedPath, In(c.outputs, "Wincmd.ini_Sep.ini"));
        EXPECT_EQ(t.state.NumberedPath, In(c.outputs, "Wincmd.ini_Num.ini"));
    }
}

TEST(Commands, SettingsFileMovesToTheUserFolderWhenTheProgramFolderIsReadOnly) {
    const testing::ScopedEnvironment config(kConfigVariable, "/home/u/.config");
    const testing::ScopedEnvironment home("HOME", kHome);
    TestSession t;
    // Only the file beside the program refuses writing; the folder named by the configuration
    // variable accepts it.
    t.fileSystem.unwritable.insert(kSettings);
    t.fileSystem.files["/w/a.ini"] = kIni;
    t.ui.choices = {"/w/a.ini", "/w/s.ini"};
    NumToSep(t.session);
    EXPECT_TRUE(t.ui.messages.empty());
    // The first two lines are the names just chosen. NumToSep does not ask for the numbered file,
    // so the third keeps its default in the first run's folder even though the input now lies in
    // /w.
    EXPECT_EQ(t.fileSystem.files[std::string("/home/u/.config") + kConfigFolder],
              CrLf({"/w/a.ini", "/w/s.ini", In(kFirstFolder, "Wincmd.ini_Num.ini")}));
}

TEST(Commands, ASettingsFileThatCannotBeWrittenIsReportedAndTheCommandGoesOn) {
    const testing::ScopedEnvironment config(kConfigVariable, "/ro");
    TestSession t;
    // Both places for the settings file refuse, so there is nowhere left to fall back to.
    t.fileSystem.unwritable = {kSettings, std::string("/ro") + kConfigFolder};
    t.fileSystem.files["/w/a.ini"] = kIni;
    t.ui.choices = {"/w/a.ini", "/w/s.ini"};
    NumToSep(t.session);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    // One report is expected for the two failed attempts, and it names the last place, the user's
    // folder.
    EXPECT_EQ(t.ui.messages[0], testing::Shown({.title = "Settings file:",
                                                .message = "Unable to write the settings file.",
                                                .file = std::string("/ro") + kConfigFolder}));
    // The conversion itself must still have been written in full.
    EXPECT_EQ(t.fileSystem.files["/w/s.ini"], kSeparated);
}

}  // namespace
}  // namespace mirquet
