/*
 * Runs NumToSep and SepToNum on a test session whose files, dialog choices and answers are set up
 * beforehand and whose messages are recorded. The settings file holds three paths in a fixed
 * order: the INI file, the separated file and the numbered file. A command offers them in an open
 * dialog and then a save dialog, checks the two choices, converts, and puts the output in place at
 * the end. The tests stop it at each of these stages and check what is left in the files, the
 * settings and the open file numbers.
 */
#include "commands/command_flows.h"

#include <gtest/gtest.h>

#include "support/command_fixtures.h"
#include "testing/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;
using testing::TestSession;
using namespace testing::command_fixtures;

TEST(SepToNum, RestoresWithTheRememberedNames) {
    TestSession t;
    t.fileSystem.files[kSettings] = CrLf({"/w/my.ini", "/w/my_Sep.ini", "/w/my_Num.ini"});
    t.fileSystem.files["/w/my_Sep.ini"] = kSeparated;
    // No choices are queued, so each dialog returns the name it proposes. That is how the output
    // reaches the third remembered path.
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
    // The INI file itself lies under the name of the separated file, so its menu items still carry
    // numbers.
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
        // An empty choice stands for Cancel. When the open dialog is cancelled the second choice
        // is not used, as the count of dialogs below shows.
        t.ui.choices = {cancelSave ? std::optional<std::string>("/w/new.ini") : std::nullopt,
                        std::nullopt};
        NumToSep(t.session);
        EXPECT_TRUE(t.ui.ended);
        EXPECT_EQ(t.ui.dialogs.size(), cancelSave ? 2U : 1U);
        // Even /w/new.ini, chosen before the save dialog was cancelled, is not remembered.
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
        // The link has another name but leads to the same file, so comparing the two paths as text
        // would not be enough.
        t.fileSystem.aliases["/w/link.ini"] = "/w/a.ini";
        t.ui.choices = {"/w/a.ini", alias ? "/w/link.ini" : "/w/a.ini"};
        NumToSep(t.session);
        ASSERT_EQ(t.ui.messages.size(), 1U);
        EXPECT_EQ(t.ui.messages[0].title, "Ending NumToSep:");
        EXPECT_EQ(t.ui.messages[0].buttons, Buttons::Ok);
        EXPECT_EQ(t.ui.messages[0].prompt,
                  "Input and output files must be different.  File:\r" + t.state.SeparatedPath);
        // The refusal comes before the settings are written, so the old three names stay. Unlike a
        // cancelled dialog, it does not end the program.
        EXPECT_EQ(t.fileSystem.files[kSettings], CrLf({"/w/a.ini", "/w/s.ini", "/w/n.ini"}));
        EXPECT_EQ(t.fileSystem.files["/w/a.ini"], kIni);
        EXPECT_FALSE(t.ui.ended);
    }
}

// Paths are told apart by case here, while the warning tested next recognises wincmd.ini in any
// case.
TEST(Commands, NamesThatDifferInCaseOnlyAreDifferentFiles) {
    TestSession t;
    t.fileSystem.files["/w/a.ini"] = kIni;
    t.ui.choices = {"/w/a.ini", "/w/A.ini"};
    NumToSep(t.session);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(t.fileSystem.files["/w/A.ini"], kSeparated);
}

TEST(SepToNum, WarnsBeforeAnOutputMayReplaceTheIniFile) {
    // The last two members have defaults, so that only the case with the long path needs to name
    // its own INI file and the shortened form of it.
    struct Case {
        std::string output;
        bool iniExists;
        bool warned;
        std::string ini = "/w/a.ini";
        std::string shown = "/w/a.ini";  // the INI file as the warning names it
    };
    // The path has 3 + 2500 + 4 = 2507 characters. The warning shows the first 2000 and three
    // dots.
    const std::string longIni = "/w/" + std::string(2500, 'a') + ".ini";
    // In order: the name wincmd.ini in any case and any folder; the remembered INI file itself; no
    // warning for the name wincmd.ini when the remembered INI file does not exist; none for an
    // ordinary output; and an INI path too long to show whole.
    for (const Case& c :
         {Case{"/other/wInCmD.InI", true, true}, Case{"/w/a.ini", true, true},
          Case{"/other/wincmd.ini", false, false}, Case{"/w/n.ini", true, false},
          Case{"/other/Wincmd.ini", true, true, longIni, longIni.substr(0, 2000) + "..."}}) {
        SCOPED_TRACE("output " + c.output);
        TestSession t;
        t.fileSystem.files[kSettings] = CrLf({c.ini, "/w/s.ini", "/w/n.ini"});
        t.fileSystem.files["/w/s.ini"] = kSeparated;
        if (c.iniExists) {
            t.fileSystem.files[c.ini] = kIni;
        }
        t.ui.choices = {"/w/s.ini", c.output};
        SepToNum(t.session);
        // The chosen names are remembered even when the warning then stops the command, unlike
        // after a cancelled dialog.
        EXPECT_EQ(t.fileSystem.files[kSettings], CrLf({c.ini, "/w/s.ini", c.output}));
        if (!c.warned) {
            EXPECT_TRUE(t.ui.messages.empty());
            continue;
        }
        ASSERT_EQ(t.ui.messages.size(), 1U);
        const auto& shown = t.ui.messages[0];
        EXPECT_EQ(shown.title, "             Warning:");
        EXPECT_EQ(shown.buttons, Buttons::OkCancel);
        EXPECT_EQ(shown.defaultButton, DefaultButton::Second);
        EXPECT_EQ(shown.prompt,
                  "The output file may overwrite an original Ini file, \r" + c.shown +
                      ".\rIt is important that original Ini files be backed up before being "
                      "overwritten.  Continue?");
        // No answer is queued, and the command ends with Cancel, which is also the default button.
        EXPECT_EQ(t.state.MsgAnswer, kAnswerCancel);
        // The output exists after Cancel only where it is the INI file, which was there before the
        // command.
        EXPECT_EQ(t.fileSystem.files.count(c.output), c.iniExists && c.output == c.ini ? 1U : 0U);
        EXPECT_FALSE(t.files.isOpen(2));
    }
}

// The new text must not reach the output's own name before the conversion is done. Each input
// fails at a different point, and each time the old file has to be there unchanged.
TEST(Commands, AnOutputIsReplacedOnlyWhenTheCommandCompletes) {
    const std::string old = CrLf({"[Configuration]", "old=1"});
    // The third input has one CR LF and then 20001 bare CRs, each of which has to count as a line
    // end for the line limit to be passed.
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
    // Only the last step fails: the conversion itself runs to its end, and then the output cannot
    // be put under its name.
    t.fileSystem.failingCommits.insert("/w/s.ini");
    t.ui.choices = {"/w/a.ini", "/w/s.ini"};
    NumToSep(t.session);
    EXPECT_EQ(t.state.ErrorFlag, 1);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0], testing::Shown({.title = "Ending Sub NumToSep:",
                                                .message = "Unable to write the output file.",
                                                .file = "/w/s.ini"}));
    // A failed commit leaves nothing under the output's name, not even a part of the text.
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
    // After a No the input is closed again, in contrast to an output that cannot be opened, as in
    // the next test.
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
    // This second command is cancelled at its first dialog, so it opens no file. That number 1 is
    // closed afterwards shows that a command closes what the last one left open before it asks for
    // anything.
    t.ui.choices = {std::nullopt};
    NumToSep(t.session);
    EXPECT_FALSE(t.files.isOpen(1));
}

}  // namespace
}  // namespace mirquet
