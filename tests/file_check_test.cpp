/*
 * Checks OpenFileCheckValid, which opens a file under a number after making sure that it looks
 * like a configuration file. Each test puts files into the in-memory file system of a TestSession,
 * makes the call, and reads the outcome from ErrorFlag, MsgAnswer, the recorded messages and the
 * open file numbers. A fault refuses the file outright, while a file that merely lacks the header
 * leads to a Yes or No question. Which files stay open differs from fault to fault, so it is
 * checked along with the message.
 */
#include "commands/file_check.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/file_forms.h"
#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

using testing::TestSession;

// The report of a refused file "f.ini".
ErrorReport Refusal(std::string message, int32_t lineNumber = 0, std::string line = "") {
    // Line number 0 and an empty line, the defaults, stand for a fault that belongs to no single
    // line, such as a missing line end.
    return {.title = "Ending Sub OpenFileCheckValid:",
            .message = std::move(message),
            .file = "f.ini",
            .commandLine = std::move(line),
            .lineNumber = lineNumber};
}

// The report of a file "f.ini" that the system would not open, with its reason.
ErrorReport Unopened(std::string message, std::string reason) {
    // Built on Refusal so that the title and the file name stay the same; only the system's reason
    // is added.
    ErrorReport report = Refusal(std::move(message));
    report.reason = std::move(reason);
    return report;
}

// One file, the way it is opened, and the expected outcome. The report and openAfter are
// independent: a file refused for a long line or a merge conflict is still open afterwards, while
// one without a line end is not.
struct CheckCase {
    const char* name;
    std::string bytes;  // the file at "f.ini"; "(none)" when there is none
    const char* kind;
    std::optional<ErrorReport> report;  // nothing when the check passes without one
    bool openAfter;                     // the file open under number 2 afterwards
};

// The kind of file that the messages name so.
FileKind KindNamed(std::string_view shown) {
    // Every text other than "Input" gives Output, so the rows have to spell the kind exactly. The
    // same word also appears in the expected messages.
    return shown == std::string_view("Input") ? FileKind::Input : FileKind::Output;
}

std::string Repeat(char c, std::size_t count) {
    return std::string(count, c);
}

class Check : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Check, ReportsExactlyAndLeavesTheRightFilesOpen) {
    const CheckCase& c = GetParam();
    TestSession t;
    // "(none)" leaves f.ini out of the file system altogether; an empty string makes a file of
    // zero bytes, which is a case of its own and passes.
    if (c.bytes != "(none)") {
        t.fileSystem.files["f.ini"] = c.bytes;
    }
    t.fileSystem.files["other"] = "x";
    // Number 1 holds an unrelated file, so that the check of number 2 runs beside another open
    // one.
    t.files.openForReading(1, "other");
    // Number 2 is not in use before this call, so isOpen(2) below tells whether the call itself
    // opened the file and kept it open.
    OpenFileCheckValid(t.session, 2, "f.ini", KindNamed(c.kind));
    if (!c.report) {
        EXPECT_EQ(t.state.ErrorFlag, 0);
        // A pass must also be silent: a question answered in the file's favour would leave the
        // flag at 0 too.
        EXPECT_TRUE(t.ui.messages.empty());
    } else {
        EXPECT_EQ(t.state.ErrorFlag, 1);
        ASSERT_EQ(t.ui.messages.size(), 1U);
        EXPECT_EQ(t.ui.messages[0], testing::Shown(*c.report));
    }
    EXPECT_EQ(t.files.isOpen(2), c.openAfter);
}

// The common end of the messages about a missing line end. The reports are compared whole, so the
// spelling and the CR have to match the shown text exactly.
const std::string kNoCr = " characters \r(not counting hexidecimal[00] characters).";

// The limits are tried on both sides: a line of 2000 characters passes, one of 2001 is refused.
// Those rows begin with a line end, which satisfies the search in the first 2000 characters, so
// the long line is number 2 and meets only the length test. The count in the message is that of
// the characters searched, without NULs: 15 for "[Configuration]", 2 for "a", NUL, "b". Lengths
// are measured only up to the header, but conflict markers are looked for behind it as well.
INSTANTIATE_TEST_SUITE_P(
    Table, Check,
    ::testing::Values(
        CheckCase{"missingOutputIsCreated", "(none)", "Output", std::nullopt, true},
        CheckCase{"missingInputCannotBeOpened", "(none)", "Input",
                  Unopened("Unable to open file for Input.", "No such file or directory"), false},
        CheckCase{"emptyFilePassesWithoutQuestion", "", "Input", std::nullopt, true},
        CheckCase{"headerInAnyCase", "x=1\r\n[Configuration]\r\n", "Input", std::nullopt, true},
        CheckCase{"buttonBarFurtherOnTheLine", "[Layout] [BUTTONBAR]\r", "Output", std::nullopt,
                  true},
        CheckCase{"lfFileIsRead", "[Configuration]\nx=1\n", "Input", std::nullopt, true},
        CheckCase{
            "lfFileLfTooLate", Repeat('x', 2000) + "\n[Configuration]\n", "Input",
            Refusal("The Input file does not have a carriage return within the first 2000" + kNoCr),
            false},
        CheckCase{"lfFileLineOf2001Refused", "\n" + Repeat('x', 2001) + "\n[Configuration]\n",
                  "Output",
                  Refusal("The Output file has a line length > 2000", 2, Repeat('x', 2001)), true},
        CheckCase{"lfFileHeaderOnItsLine", "x=1\n[ButtonBar]", "Output", std::nullopt, true},
        CheckCase{
            "noLineEndAtAll", "[Configuration]", "Input",
            Refusal("The Input file does not have a carriage return within the first 15" + kNoCr),
            false},
        CheckCase{
            "nulsNotCounted", std::string("a\0b", 3), "Output",
            Refusal("The Output file does not have a carriage return within the first 2" + kNoCr),
            false},
        CheckCase{
            "carriageReturnTooLate", Repeat('x', 2000) + "\r[Configuration]\r", "Input",
            Refusal("The Input file does not have a carriage return within the first 2000" + kNoCr),
            false},
        CheckCase{"lineOf2000Passes", "\r" + Repeat('x', 2000) + "\r[Configuration]\r", "Input",
                  std::nullopt, true},
        CheckCase{"lineOf2001Refused", "\r" + Repeat('x', 2001) + "\r[Configuration]\r", "Input",
                  Refusal("The Input file has a line length > 2000", 2, Repeat('x', 2001)), true},
        CheckCase{"longLinesAfterTheHeaderNotMeasured",
                  "[Configuration]\r" + Repeat('x', 5000) + "\r", "Input", std::nullopt, true},
        CheckCase{"twentyThousandLinesWithoutHeader", Repeat('\r', 20000), "Input",
                  Refusal("The Input file has at least 20000 lines."), true},
        // A conflict of a merge, wherever it stands, before the question and any later fault.
        CheckCase{"conflictAfterTheHeader",
                  "[Configuration]\r\n<<<<<<< ours\r\na=1\r\n=======\r\na=2\r\n>>>>>>> "
                  "theirs\r\n",
                  "Input", Refusal("The Input file holds an unresolved merge conflict.", 2), true},
        CheckCase{"conflictInAnExistingOutput", "[Configuration]\na=1\n=======\n", "Output",
                  Refusal("The Output file holds an unresolved merge conflict.", 3), true},
        CheckCase{"conflictBeforeTheHeader", "<<<<<<< ours\r[Configuration]\r", "Input",
                  Refusal("The Input file holds an unresolved merge conflict.", 1), true},
        CheckCase{"conflictInAFileWithoutHeaderIsRefusedWithoutAQuestion",
                  "[Other]\r\na=1\r\n>>>>>>> theirs\r\n", "Input",
                  Refusal("The Input file holds an unresolved merge conflict.", 3), true},
        CheckCase{"conflictBeforeALongLine", "=======\r" + Repeat('x', 2001) + "\r", "Input",
                  Refusal("The Input file holds an unresolved merge conflict.", 1), true},
        CheckCase{"longerMarkersCount", "[Configuration]\r\n" + Repeat('<', 12) + " ours\r\n",
                  "Input", Refusal("The Input file holds an unresolved merge conflict.", 2), true},
        CheckCase{"markerEndedByLfInsideACrLfLine", "[Configuration]\r\na=1\n=======\na=2\r\n",
                  "Input", Refusal("The Input file holds an unresolved merge conflict.", 2), true},
        CheckCase{
            "noLineEndIsFoundBeforeAMarker", "<<<<<<< ours", "Input",
            Refusal("The Input file does not have a carriage return within the first 12" + kNoCr),
            false},
        CheckCase{"lookalikesAreNoMarkers",
                  "[Configuration]\r\n<<<<<< six\r\n=======x\r\n<<<=<<<< \r\n >>>>>>> "
                  "theirs\r\na========\r\n",
                  "Input", std::nullopt, true}),
    testing::CaseName());

TEST(OpenFileCheckValid, OtherFilesStayOpenOrAreClosedAsTheCaseAsks) {
    TestSession t;
    t.fileSystem.files["other"] = "x";
    // A single character with no line end brings about the one refusal here that closes every
    // file.
    t.fileSystem.files["no-line-end.ini"] = "x";
    t.files.openForReading(1, "other");
    OpenFileCheckValid(t.session, 2, "no-line-end.ini", FileKind::Input);
    EXPECT_FALSE(t.files.isOpen(1)) << "a missing line end closes all files";

    // The call before closed number 1, so it is opened again to show that the next failure leaves
    // it alone.
    t.files.openForReading(1, "other");
    OpenFileCheckValid(t.session, 2, "missing.ini", FileKind::Input);
    EXPECT_TRUE(t.files.isOpen(1)) << "a failed opening closes nothing";
}

TEST(OpenFileCheckValid, AsksBeforeAFileWithoutTheHeaderIsUsed) {
    // Both kinds go through the same steps and differ only in the kind and the question named in
    // the prompt. Each pass has its own session, so no answer, flag or open file carries over.
    for (const auto& [kind, question] : {std::pair{"Input", "Do you want to read from it?"},
                                         std::pair{"Output", "Do you want to overwrite it?"}}) {
        SCOPED_TRACE(kind);
        TestSession t;
        // The file has a line end and no other fault, so the missing header is the only thing left
        // to ask about.
        t.fileSystem.files["f.ini"] = "[Other]\r\n";
        t.fileSystem.files["other"] = "x";
        t.files.openForReading(1, "other");
        // No answer is queued, so the box gives its default, the second button, which is No.
        OpenFileCheckValid(t.session, 2, "f.ini", KindNamed(kind));
        ASSERT_EQ(t.ui.messages.size(), 1U);
        const auto& shown = t.ui.messages[0];
        EXPECT_EQ(shown.title, "Sub OpenFileCheckValid:");
        EXPECT_EQ(shown.buttons, Buttons::YesNo);
        EXPECT_EQ(shown.defaultButton, DefaultButton::Second);
        EXPECT_EQ(shown.prompt,
                  std::string("The ") + kind +
                      " file that you specified, \rf.ini,\rexists but does not contain "
                      "the [CONFIGURATION] (or [BUTTONBAR]) keyword,\rso it may not be "
                      "a Wincmd.ini file.  " +
                      question);
        EXPECT_EQ(t.state.ErrorFlag, 1) << "No is the default answer";
        EXPECT_EQ(t.state.MsgAnswer, kAnswerNo);
        // A declined question closes every file, also number 1, which had nothing to do with it.
        EXPECT_FALSE(t.files.isOpen(1));
        EXPECT_FALSE(t.files.isOpen(2));
        // This matters most for Output: the old content must still be whole when the user declines
        // to overwrite it.
        EXPECT_EQ(t.fileSystem.files["f.ini"], "[Other]\r\n");

        // Only Yes goes on: a box closed or left with Esc (Cancel on some systems) does not.
        for (const int16_t answer : {kAnswerCancel, kAnswerOk}) {
            t.ui.answers = {answer};
            OpenFileCheckValid(t.session, 2, "f.ini", KindNamed(kind));
            EXPECT_EQ(t.state.ErrorFlag, 1) << answer;
            EXPECT_FALSE(t.files.isOpen(2));
        }

        // The calls before left ErrorFlag at 1 in this same session, so the 0 expected below also
        // shows that the check clears the flag itself.
        t.ui.answers = {kAnswerYes};
        OpenFileCheckValid(t.session, 2, "f.ini", KindNamed(kind));
        EXPECT_EQ(t.state.ErrorFlag, 0);
        EXPECT_TRUE(t.files.isOpen(2));
    }
}

TEST(OpenFileCheckValid, NineteenThousandNineHundredNinetyNineLinesGetTheQuestion) {
    TestSession t;
    // One line below the bound: 20000 lines are refused in the table above, while 19999 still get
    // as far as the missing header. The title tells the two apart, as the question's lacks the
    // word "Ending".
    t.fileSystem.files["f.ini"] = std::string(19999, '\r');
    OpenFileCheckValid(t.session, 2, "f.ini", FileKind::Input);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0].title, "Sub OpenFileCheckValid:");
}

TEST(OpenFileCheckValid, AFileOver64MiBIsRefusedBeforeItIsRead) {
    for (const char* kind : {"Input", "Output"}) {
        SCOPED_TRACE(kind);
        TestSession t;
        t.fileSystem.files["f.ini"] = "[Configuration]\r\n";
        t.fileSystem.unreadable.insert("f.ini");  // reading it would be reported otherwise
        // The stated size replaces the real one, so the test needs no content of 67108865 bytes.
        t.fileSystem.sizes["f.ini"] = 64 * 1024 * 1024 + 1;
        OpenFileCheckValid(t.session, 2, "f.ini", KindNamed(kind));
        ASSERT_EQ(t.ui.messages.size(), 1U);
        EXPECT_EQ(t.ui.messages[0], testing::Shown(Refusal(std::string("The ") + kind +
                                                           " file is larger than 64 MiB.")));
        EXPECT_FALSE(t.files.isOpen(2));
    }
    // A new session without the unreadable mark, since at exactly 67108864 bytes the file goes on
    // to be read and must pass.
    TestSession t;
    t.fileSystem.files["f.ini"] = "[Configuration]\r\n";
    t.fileSystem.sizes["f.ini"] = 64 * 1024 * 1024;
    OpenFileCheckValid(t.session, 2, "f.ini", FileKind::Input);
    EXPECT_EQ(t.state.ErrorFlag, 0) << "64 MiB itself is accepted";
}

TEST(OpenFileCheckValid, UnreadableFileIsReportedAtTheTrialOpening) {
    TestSession t;
    t.fileSystem.files["f.ini"] = "[Configuration]\r\n";
    t.fileSystem.unreadable.insert("f.ini");
    OpenFileCheckValid(t.session, 2, "f.ini", FileKind::Input);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    // A file that exists but cannot be read gets the message of the trial opening; a missing file
    // or a folder gets that of the opening for Input.
    EXPECT_EQ(t.ui.messages[0],
              testing::Shown(
                  Unopened("Unable to open file to check for valid type.", "Permission denied")));
}

TEST(OpenFileCheckValid, TheSystemsReasonEndsTheReportOfAFolderAsInput) {
    TestSession t;
    // A folder of this name is no file, but it is not reported as missing either: the reason has
    // to be the folder's own.
    t.fileSystem.folders.insert("f.ini");
    OpenFileCheckValid(t.session, 2, "f.ini", FileKind::Input);
    EXPECT_EQ(t.state.ErrorFlag, 1);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0],
              testing::Shown(Unopened("Unable to open file for Input.", "Is a directory")));
}

TEST(OpenFileCheckValid, CountsUnicodeFilesInTheirOwnCharacters) {
    TestSession t;
    // A line of 2000 a-umlauts is 4000 bytes in memory but 2000 UTF-16 units: it passes.
    std::string line;
    for (int n = 0; n < 2000; ++n) {
        line += "\xC3\xA4";
    }
    t.fileSystem.files["f.ini"] =
        EncodeFile("\r" + line + "\r[Configuration]\r", Encoding::Utf16Le);
    OpenFileCheckValid(t.session, 2, "f.ini", FileKind::Input);
    EXPECT_EQ(t.state.ErrorFlag, 0);
    EXPECT_TRUE(t.ui.messages.empty());
}

}  // namespace mirquet
