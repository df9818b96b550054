// The sync window's model without a toolkit: the copies it proposes and remembers, the question
// before a first sync, the conflicts and their choices, Apply's outcome and the faults, on files
// in memory with the scripted desktop.
#include "ui/sync_window.h"

#include <gtest/gtest.h>

#include "support/command_fixtures.h"
#include "support/scoped_environment.h"
#include "testing/test_session.h"
#include "ui/layout.h"

namespace mirquet {
namespace {

using testing::CrLf;
using testing::ShownMessage;
using testing::TestSession;

constexpr const char* kStore = "/data/mirquet/sync";
using testing::command_fixtures::kSettings;
constexpr const char* kThis = "/pc/Wincmd.ini";
constexpr const char* kOther = "/usb/Wincmd.ini";

// The second button, No, is the default, so pressing Enter without reading does not start a first
// sync. The text is compared whole, with its CR line breaks.
const ShownMessage kFirstSyncQuestion{
    "No earlier sync of these two copies is known, so they are brought together without one: "
    "what both hold alike is kept once, what one of them holds is added, and what they hold "
    "differently is a conflict, for you to settle.\r\rYes goes on; No stops.",
    Buttons::YesNo, DefaultButton::Second, "Synchronise two copies"};

// A program whose two copies hold one setting each differently and one setting alike.
struct TwoCopies {
    TwoCopies() {
        t.fileSystem.files[kThis] = CrLf({"[Configuration]", "Editor=notepad.exe", "Lang=1"});
        t.fileSystem.files[kOther] = CrLf({"[Configuration]", "Editor=vim.exe", "Lang=1"});
        // The model is already built when this body runs; the paths are set on it directly, as if
        // the user had filled them in, without going through propose() or browse().
        model.thisPath = kThis;
        model.otherPath = kOther;
    }

    // Synchronised once with Yes to the first sync's question, and answered this PC's way.
    void synchroniseOnce() {
        t.ui.answers = {kAnswerYes};
        ASSERT_TRUE(model.synchronise());
        model.chooseAll(SyncChoice::This);
        ASSERT_TRUE(model.apply().has_value());
        // Drops the first sync's question, so that a test counts only the messages it causes
        // itself.
        t.ui.messages.clear();
    }

    // Keeps a COMMANDER_INI set on the machine that runs the tests from changing the proposed
    // path. It is declared first, so it is in force before the session and the model are built and
    // until both are gone.
    const testing::ScopedEnvironment commanderIni{"COMMANDER_INI", std::nullopt};
    TestSession t;
    // Built on t.session, so it has to stay declared after t: members are built in this order and
    // destroyed in the reverse one.
    SyncWindowModel model{t.session, kStore};
};

struct SyncWindow : ::testing::Test, TwoCopies {};

TEST_F(SyncWindow, AFirstSyncAsksAndNoWritesNothing) {
    t.ui.answers = {kAnswerNo};
    // Taken before the question is answered and compared whole at the end, so a stray write to the
    // store or the settings file would show as well.
    const auto filesBefore = t.fileSystem.files;
    EXPECT_FALSE(model.synchronise());
    EXPECT_EQ(t.ui.messages, std::vector<ShownMessage>{kFirstSyncQuestion});
    EXPECT_TRUE(model.conflicts().empty());
    EXPECT_FALSE(model.canApply());
    // With nothing prepared, apply() returns no outcome, shows no message and leaves the status
    // empty.
    EXPECT_EQ(model.apply(), std::nullopt);
    EXPECT_EQ(model.status(), "");
    EXPECT_EQ(t.fileSystem.files, filesBefore);
}

TEST_F(SyncWindow, AFirstSyncAcceptedListsTheConflictsEachWithoutAChoice) {
    t.ui.answers = {kAnswerYes};
    ASSERT_TRUE(model.synchronise());
    EXPECT_EQ(t.ui.messages, std::vector<ShownMessage>{kFirstSyncQuestion});
    // Lang=1 is alike in both copies, so only Editor is left to settle.
    ASSERT_EQ(model.conflicts().size(), 1U);
    const SyncConflict& conflict = model.conflicts()[0];
    EXPECT_EQ(conflict.section, "[Configuration]");
    EXPECT_EQ(conflict.thisText, "Editor=notepad.exe\n");
    EXPECT_EQ(conflict.otherText, "Editor=vim.exe\n");
    // No side is preselected: an unanswered conflict is an empty optional, which KeepText turns
    // into a text of its own, and it keeps Apply disabled.
    EXPECT_EQ(model.choice(0), std::nullopt);
    EXPECT_EQ(KeepText(model.choice(0)), layout::kKeepNothing);
    EXPECT_FALSE(model.canApply());
    EXPECT_EQ(model.status(), "1 conflict: choose This PC or Other copy for each, then Apply.");
}

// Each way of answering the conflict, for the one and for all: both copies hold the answer.
TEST_F(SyncWindow, TheChosenSideIsWrittenToBothCopies) {
    struct Case {
        bool forAll;
        SyncChoice choice;
        std::string_view keep;
        std::string_view editor;
        std::string outcome;
    };
    // This PC's side for all is not in the table, but synchroniseOnce() takes that way. The copy
    // whose side was chosen reports no change, since it already held the result.
    const Case cases[] = {
        {false, SyncChoice::This, "This PC", "Editor=notepad.exe",
         "This PC: no change; other copy: 1 setting changed"},
        {false, SyncChoice::Other, "Other copy", "Editor=vim.exe",
         "This PC: 1 setting changed; other copy: no change"},
        {true, SyncChoice::Other, "Other copy", "Editor=vim.exe",
         "This PC: 1 setting changed; other copy: no change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keep) + (c.forAll ? " for all" : " for the one"));
        // A fresh pair for each case: applying makes both copies alike and leaves a base, so a
        // second case on the same files would have neither the question nor the conflict.
        TwoCopies f;
        f.t.ui.answers = {kAnswerYes};
        ASSERT_TRUE(f.model.synchronise());
        if (c.forAll) {
            f.model.chooseAll(c.choice);
        } else {
            f.model.choose(0, c.choice);
        }
        EXPECT_EQ(KeepText(f.model.choice(0)), c.keep);
        ASSERT_TRUE(f.model.canApply());
        // The outcome is both returned and kept as the status, so success needs no message box;
        // the count of messages below confirms it.
        EXPECT_EQ(f.model.apply(), c.outcome);
        EXPECT_EQ(f.model.status(), c.outcome);
        const std::string expected = CrLf({"[Configuration]", c.editor, "Lang=1"});
        EXPECT_EQ(f.t.fileSystem.files[kThis], expected);
        EXPECT_EQ(f.t.fileSystem.files[kOther], expected);
        EXPECT_EQ(f.t.ui.messages.size(), 1U) << "the first sync's question alone";
        EXPECT_TRUE(f.model.conflicts().empty()) << "the prepared sync is used up";
        // A second Apply must not write an old result over later edits, so the model needs a new
        // synchronise() first.
        EXPECT_FALSE(f.model.canApply());
    }
}

TEST_F(SyncWindow, ApplyRemembersBothCopiesAndTheNextWindowProposesThem) {
    // An existing settings file of three lines, to show what a sync does to lines it does not own.
    t.fileSystem.files[kSettings] = CrLf({"/w/in.ini", "/w/sep.ini", "/w/num.ini"});
    synchroniseOnce();
    // The first line takes this PC's copy and a fourth is added for the other copy; the two lines
    // between them are kept as they were.
    EXPECT_EQ(t.fileSystem.files[kSettings], CrLf({kThis, "/w/sep.ini", "/w/num.ini", kOther}));

    TestSession later;
    // Only the settings file is carried over. The copies do not exist for this session, and
    // propose() still offers their paths without a message.
    later.fileSystem.files[kSettings] = t.fileSystem.files[kSettings];
    SyncWindowModel next(later.session, kStore);
    next.propose();
    EXPECT_EQ(next.thisPath, kThis);
    EXPECT_EQ(next.otherPath, kOther);
    EXPECT_TRUE(later.ui.messages.empty());
}

TEST_F(SyncWindow, ThisPcsCopyIsProposedFromCommanderIniWhereItNamesAFile) {
    t.fileSystem.files[kSettings] = CrLf({"/w/in.ini", "/w/sep.ini", "/w/num.ini", kOther});
    t.fileSystem.files["/tc/wincmd.ini"] = CrLf({"[Configuration]"});
    struct Case {
        std::optional<std::string> commanderIni;
        std::string proposed;
    };
    // The variable wins only where it names an existing file. If it names a missing one or is not
    // set, the first line of the settings file is proposed, even though /w/in.ini does not exist
    // here either.
    for (const Case& c : {Case{"/tc/wincmd.ini", "/tc/wincmd.ini"},
                          Case{"/tc/missing.ini", "/w/in.ini"}, Case{std::nullopt, "/w/in.ini"}}) {
        SCOPED_TRACE(c.commanderIni.value_or("(not set)"));
        const testing::ScopedEnvironment variable("COMMANDER_INI", c.commanderIni);
        SyncWindowModel fresh(t.session, kStore);
        fresh.propose();
        EXPECT_EQ(fresh.thisPath, c.proposed);
        EXPECT_EQ(fresh.otherPath, kOther);
    }
    // With neither the variable nor a settings file both paths stay empty and the user has to fill
    // them in.
    TestSession none;
    SyncWindowModel nothing(none.session, kStore);
    nothing.propose();
    EXPECT_EQ(nothing.thisPath, "");
    EXPECT_EQ(nothing.otherPath, "");
}

TEST_F(SyncWindow, ASecondSyncAsksNothingAndSaysWhenThereIsNoConflict) {
    synchroniseOnce();
    // Both copies edited since, in different settings.
    t.fileSystem.files[kThis] = CrLf({"[Configuration]", "Editor=notepad.exe", "Lang=1", "Sort=2"});
    // Against the base of Lang=1, this PC added Sort=2 and the other copy set Lang=3. The edits
    // touch different settings, so both go into the result and nothing is left to choose.
    t.fileSystem.files[kOther] = CrLf({"[Configuration]", "Editor=notepad.exe", "Lang=3"});
    ASSERT_TRUE(model.synchronise());
    // The base of the first sync is known now, so the question is not asked again.
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_TRUE(model.conflicts().empty());
    // Without conflicts no choice is missing, so Apply is open at once.
    EXPECT_TRUE(model.canApply());
    EXPECT_EQ(model.status(), "No conflicts: Apply writes the result to both copies.");
    EXPECT_EQ(model.apply(), "This PC: 1 setting changed; other copy: 1 setting added");
    const std::string expected =
        CrLf({"[Configuration]", "Editor=notepad.exe", "Lang=3", "Sort=2"});
    EXPECT_EQ(t.fileSystem.files[kThis], expected);
    EXPECT_EQ(t.fileSystem.files[kOther], expected);
}

TEST_F(SyncWindow, StatusCountsTheConflicts) {
    t.fileSystem.files[kThis] = CrLf({"[Configuration]", "a=1", "[Layout]", "b=1"});
    t.fileSystem.files[kOther] = CrLf({"[Configuration]", "a=2", "[Layout]", "b=2"});
    t.ui.answers = {kAnswerYes};
    ASSERT_TRUE(model.synchronise());
    ASSERT_EQ(model.conflicts().size(), 2U);
    EXPECT_EQ(model.status(), "2 conflicts: choose This PC or Other copy for each, then Apply.");
    // Answers the second conflict first, to show that Apply waits for all choices and not just for
    // the latest or the last in the list.
    model.choose(1, SyncChoice::Other);
    EXPECT_FALSE(model.canApply()) << "the first has no choice yet";
    model.choose(0, SyncChoice::This);
    EXPECT_TRUE(model.canApply());
    EXPECT_EQ(model.choice(0), SyncChoice::This);
    EXPECT_EQ(model.choice(1), SyncChoice::Other);
    // An index past the end gives no choice and no failure.
    EXPECT_EQ(model.choice(2), std::nullopt) << "no such conflict";
    ASSERT_TRUE(model.apply().has_value());
    // The choices are applied one by one: a comes from this PC and b from the other copy, so the
    // result equals neither of the two.
    const std::string expected = CrLf({"[Configuration]", "a=1", "[Layout]", "b=2"});
    EXPECT_EQ(t.fileSystem.files[kThis], expected);
    EXPECT_EQ(t.fileSystem.files[kOther], expected);
}

TEST_F(SyncWindow, ACopyThatCannotBeReadIsShownAndNothingIsPrepared) {
    t.fileSystem.files.erase(kOther);
    EXPECT_FALSE(model.synchronise());
    // One message, the fault: the copies are read before the first sync's question, so the user is
    // not asked about a sync that cannot be made.
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0], testing::Shown({.title = "Ending sync:",
                                                .message = "Unable to read the other copy.",
                                                .file = kOther,
                                                .reason = "No such file or directory"}));
    EXPECT_TRUE(model.conflicts().empty());
    EXPECT_FALSE(model.canApply());
}

// A copy edited between Synchronise and Apply: the fault is shown, neither copy nor the settings
// file is written, and the sync must be prepared again.
TEST_F(SyncWindow, ACopyChangedBeforeApplyIsShownAndNothingIsWritten) {
    t.ui.answers = {kAnswerYes};
    ASSERT_TRUE(model.synchronise());
    // With the other side chosen, this PC's copy is the one Apply would write, and it is the one
    // edited below.
    model.chooseAll(SyncChoice::Other);
    const std::string edited = CrLf({"[Configuration]", "Editor=edit.exe", "Lang=1"});
    // The edit comes after synchronise(), so the prepared result no longer fits the file and
    // writing it would lose Editor=edit.exe.
    t.fileSystem.files[kThis] = edited;
    t.ui.messages.clear();
    EXPECT_EQ(model.apply(), std::nullopt);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0].title, "Ending sync:");
    EXPECT_NE(t.ui.messages[0].prompt.find(kThis), std::string::npos) << t.ui.messages[0].prompt;
    EXPECT_EQ(t.fileSystem.files[kThis], edited);
    EXPECT_EQ(t.fileSystem.files[kOther], CrLf({"[Configuration]", "Editor=vim.exe", "Lang=1"}));
    // The paths are remembered only after a sync that succeeded.
    EXPECT_FALSE(t.fileSystem.files.contains(kSettings));
    EXPECT_EQ(model.status(), "Apply stopped: Synchronise again to go on.");
    // A stopped Apply uses up the prepared sync just as a finished one does; trying again has to
    // start by reading the copies anew.
    EXPECT_FALSE(model.canApply());
}

// What the merge says the user should know is shown after the question, in one message.
TEST_F(SyncWindow, TheMergesNotesAreShownBeforeTheConflictsAreListed) {
    t.fileSystem.files[kThis] = CrLf({"[Configuration]", "A=1"});
    // B holds a character outside ASCII and is held by this copy alone, so the merge adds it to
    // this PC's copy. That copy is plain 8-bit text without a byte order mark, which is why its
    // form has to change and a note is due.
    t.fileSystem.files[kOther] = "\xEF\xBB\xBF" + CrLf({"[Configuration]", "A=1", "B=\xC3\xBC"});
    t.ui.answers = {kAnswerYes};
    ASSERT_TRUE(model.synchronise());
    EXPECT_EQ(t.ui.messages,
              (std::vector<ShownMessage>{
                  kFirstSyncQuestion,
                  {"The merged file holds characters that its 8-bit form cannot hold; it is "
                   "written as UTF-8 with a byte order mark.",
                   Buttons::Ok, DefaultButton::First, "Synchronise two copies"}}));
    EXPECT_EQ(model.status(), "No conflicts: Apply writes the result to both copies.");
}

TEST_F(SyncWindow, BrowseShowsTheOpenDialogForSettingsFilesAndButtonBars) {
    // The answers are used in order: the first dialog picks a file and the second is cancelled,
    // which must leave this PC's path as it was.
    t.ui.choices = {"/usb/other.bar", std::nullopt};
    EXPECT_TRUE(model.browse(SyncCopy::Other));
    EXPECT_EQ(model.otherPath, "/usb/other.bar");
    EXPECT_FALSE(model.browse(SyncCopy::This)) << "cancelled";
    EXPECT_EQ(model.thisPath, kThis);
    ASSERT_EQ(t.ui.dialogs.size(), 2U);
    const CommonDialog& other = t.ui.dialogs[0].properties;
    EXPECT_TRUE(t.ui.dialogs[0].open);
    EXPECT_EQ(other.DialogTitle, "Select the other copy");
    // The dialog opens on the path held until then, not on the one picked in it.
    EXPECT_EQ(other.FileName, kOther);
    EXPECT_EQ(other.Flags, kFileMustExist);
    EXPECT_EQ(other.Filter,
              (std::vector<std::pair<std::string, std::string>>{{"Wincmd.ini (*.ini)", "*.ini"},
                                                                {"Button bars (*.bar)", "*.bar"},
                                                                {"All files", "*.*"}}));
    EXPECT_EQ(t.ui.dialogs[1].properties.DialogTitle, "Select this PC's copy");
    EXPECT_EQ(t.ui.dialogs[1].properties.FileName, kThis);
    EXPECT_TRUE(t.ui.messages.empty());
}

}  // namespace
}  // namespace mirquet
