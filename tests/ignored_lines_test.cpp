// Lines that the file manager ignores: the command asks before it goes on. No stops as the
// rules always have, with their message; Yes keeps each such line with the line above it, so
// that the restore of the formatted file gives back every line of the input in its place.
#include "document/ignored_lines.h"

#include <gtest/gtest.h>

#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

using testing::CrLf;
using testing::TestSession;

constexpr const char* kQuestionMessage = "The file holds lines that the file manager ignores.";
constexpr const char* kWhatYesDoes = "Yes keeps each of them with the line above it; No stops.";

// Runs the command on the input with one answer queued for the questions, into memory.
std::string ConvertAnswering(TestSession& t, Command command, std::string_view input,
                             int16_t answer) {
    const std::string path = command == Command::NumToSep ? "in.ini" : "in_Sep.ini";
    t.fileSystem.files[path] = std::string(input);
    t.ui.answers = {answer};
    return Convert(t.session, command, path, ToMemory{});
}

// The question asked about the line that the fault names, in the section that holds it.
testing::ShownMessage Question(ErrorReport fault, std::optional<std::string> section) {
    const std::string title = fault.title;
    fault.message = kQuestionMessage;
    fault.section = std::move(section);
    fault.previousLine.clear();
    return {ComposeMessage(fault) + "\r\r" + kWhatYesDoes, Buttons::YesNo, DefaultButton::Second,
            title};
}

struct IgnoredLineCase {
    const char* name;
    std::string input;
    ErrorReport fault;                   // the report that stops the format today
    std::optional<std::string> section;  // the section that holds the line
    std::string formatted;               // the format's output with Yes
    std::string restored;                // the restore of that output with Yes
};

class IgnoredLines : public ::testing::TestWithParam<IgnoredLineCase> {};

TEST_P(IgnoredLines, NoStopsWithTheRulesOwnMessage) {
    const IgnoredLineCase& c = GetParam();
    TestSession t;
    EXPECT_EQ(ConvertAnswering(t, Command::NumToSep, c.input, kAnswerNo), "");
    EXPECT_EQ(t.state.ErrorFlag, 1);
    EXPECT_EQ(t.ui.messages, (std::vector{Question(c.fault, c.section), testing::Shown(c.fault)}));
}

TEST_P(IgnoredLines, YesKeepsEachWithTheLineAboveThroughFormatAndRestore) {
    const IgnoredLineCase& c = GetParam();
    TestSession t;
    const std::string formatted = ConvertAnswering(t, Command::NumToSep, c.input, kAnswerYes);
    ASSERT_EQ(t.ui.messages, std::vector{Question(c.fault, c.section)});
    EXPECT_EQ(t.state.ErrorFlag, 0);
    EXPECT_EQ(formatted, c.formatted);

    TestSession again;
    EXPECT_EQ(ConvertAnswering(again, Command::SepToNum, formatted, kAnswerYes), c.restored);
    EXPECT_EQ(again.state.ErrorFlag, 0);
    ASSERT_EQ(again.ui.messages.size(), 1U) << "the restore asks once, as the format did";
    EXPECT_EQ(again.ui.messages[0].buttons, Buttons::YesNo);
}

constexpr const char* kKeywords = "Ending Sub Keywords:";

INSTANTIATE_TEST_SUITE_P(
    FourKinds, IgnoredLines,
    ::testing::Values(
        // Between two buttons: it stays below the button it followed, which moves.
        IgnoredLineCase{"blankLineInAMenu",
                        CrLf({"[Buttonbar]", "Buttoncount=2", "button2=b.exe", "cmd2=b", "",
                              "button1=a.exe", "cmd1=a"}),
                        {.title = "Ending Sub GetAlphaNumeric:",
                         .message = "No '=' found in menu command.",
                         .file = "in.ini",
                         .section = "BUTTONBAR",
                         .previousLine = "cmd2=b",
                         .lineNumber = 5},
                        "BUTTONBAR",
                        CrLf({"[Buttonbar]", " ", "Buttoncount=2", " ", "button=a.exe", "cmd=a",
                              " ", "button=b.exe", "cmd=b", "="}),
                        CrLf({"[Buttonbar]", "Buttoncount=2", "button1=a.exe", "cmd1=a",
                              "button2=b.exe", "cmd2=b", ""})},
        // Inside one item, and directly under the header, which it stays with.
        IgnoredLineCase{"blankLinesUnderTheHeaderAndInsideAnItem",
                        CrLf({"[Configuration]", "[DirMenu]", "", "cmd1=cd x", "", "menu1=x"}),
                        {.title = "Ending Sub GetAlphaNumeric:",
                         .message = "No '=' found in menu command.",
                         .file = "in.ini",
                         .section = "DIRMENU",
                         .previousLine = "[DirMenu]",
                         .lineNumber = 3},
                        "DIRMENU",
                        CrLf({"[Configuration]", "[DirMenu]", "=", " ", "cmd=cd x", "=", "menu=x"}),
                        CrLf({"[Configuration]", "[DirMenu]", "", "cmd1=cd x", "", "menu1=x"})},
        // An ordinary setting, whose empty key sorts first.
        IgnoredLineCase{"emptyKey",
                        CrLf({"[Configuration]", "b=2", "=first", "a=1"}),
                        {.title = kKeywords,
                         .message = "A leading '=' was found in a command.",
                         .file = "in.ini",
                         .section = "CONFIGURATION",
                         .commandLine = "=first",
                         .previousLine = "b=2",
                         .lineNumber = 3},
                        "CONFIGURATION",
                        CrLf({"[Configuration]", "=first", "a=1", "b=2"}),
                        CrLf({"[Configuration]", "=first", "a=1", "b=2"})},
        // In a menu it has no item of its own: it travels like the others.
        IgnoredLineCase{
            "emptyKeyInAMenu",
            CrLf({"[Configuration]", "[DirMenu]", "menu2=b", "=tail", "menu1=a"}),
            {.title = kKeywords,
             .message = "A leading '=' was found in a command.",
             .file = "in.ini",
             .section = "DIRMENU",
             .commandLine = "=tail",
             .previousLine = "menu2=b",
             .lineNumber = 4},
            "DIRMENU",
            CrLf({"[Configuration]", "[DirMenu]", " ", "menu=a", " ", "menu=b", "=tail"}),
            CrLf({"[Configuration]", "[DirMenu]", "menu1=a", "menu2=b", "=tail"})},
        IgnoredLineCase{"headerWithoutItsRightBracket",
                        CrLf({"[Configuration]", "b=2", "[Left", "a=1"}),
                        {.title = kKeywords,
                         .message = "A right bracket for a keyword not found.",
                         .file = "in.ini",
                         .commandLine = "[Left",
                         .previousLine = "b=2",
                         .lineNumber = 3},
                        "CONFIGURATION",
                        CrLf({"[Configuration]", "a=1", "b=2", "[Left"}),
                        CrLf({"[Configuration]", "a=1", "b=2", "[Left"})},
        // The tail of a parameter that held a line break.
        IgnoredLineCase{"lineWithoutEqualsInAMenu",
                        CrLf({"[Buttonbar]", "Buttoncount=2", "button2=b.exe", "param2=\"%X%P",
                              "%T\"", "button1=a.exe"}),
                        {.title = kKeywords,
                         .message = "No '=' was found in a command, or keyword '[' not in "
                                    "column 1.",
                         .file = "in.ini",
                         .section = "BUTTONBAR",
                         .commandLine = "%T\"",
                         .previousLine = "param2=\"%X%P",
                         .lineNumber = 5},
                        "BUTTONBAR",
                        CrLf({"[Buttonbar]", " ", "Buttoncount=2", " ", "button=a.exe", " ",
                              "button=b.exe", "param=\"%X%P", "%T\""}),
                        CrLf({"[Buttonbar]", "Buttoncount=2", "button1=a.exe", "button2=b.exe",
                              "param2=\"%X%P", "%T\""})},
        // Under a comment, it goes where the comment goes: with the setting below both.
        IgnoredLineCase{
            "linesWithoutEqualsInASection",
            CrLf({"[Configuration]", "tail", "c=3", "; note", "odd", "b=2", "after", "a=1"}),
            {.title = kKeywords,
             .message = "No '=' was found in a command, or keyword '[' not in "
                        "column 1.",
             .file = "in.ini",
             .section = "CONFIGURATION",
             .commandLine = "tail",
             .previousLine = "[Configuration]",
             .lineNumber = 2},
            "CONFIGURATION",
            CrLf({"[Configuration]", "tail", "a=1", "; note", "odd", "b=2", "after", "c=3"}),
            CrLf({"[Configuration]", "tail", "a=1", "; note", "odd", "b=2", "after", "c=3"})}),
    testing::CaseName());

TEST(IgnoredLines, TheQuestionNamesTheLineAndSaysWhatYesDoes) {
    TestSession t;
    ConvertAnswering(t, Command::NumToSep,
                     CrLf({"[Configuration]", "x=1", "[Extensions]", "png=v ^.png", "=v ^."}),
                     kAnswerNo);
    ASSERT_FALSE(t.ui.messages.empty());
    EXPECT_EQ(
        t.ui.messages[0],
        (testing::ShownMessage{"The file holds lines that the file manager ignores.\r\r"
                               "File:  \rin.ini\r\r"
                               "Keyword section:  \r[EXTENSIONS]\r\r"
                               "Command line:  \r=v ^.\r\r"
                               "Line number (but line numbers change after sorting):  \r5\r\r"
                               "Yes keeps each of them with the line above it; No stops.",
                               Buttons::YesNo, DefaultButton::Second, "Ending Sub Keywords:"}));
}

TEST(IgnoredLines, AreAskedAboutOnceForEachCommand) {
    TestSession t;
    const std::string input =
        CrLf({"[Buttonbar]", "Buttoncount=1", "", "button1=a", "odd", "[Left", "=x", ""});
    EXPECT_NE(ConvertAnswering(t, Command::NumToSep, input, kAnswerYes), "");
    EXPECT_EQ(t.ui.messages.size(), 1U);
    ConvertAnswering(t, Command::NumToSep, input, kAnswerNo);
    EXPECT_EQ(t.state.ErrorFlag, 1) << "the next command asks afresh";
    EXPECT_EQ(t.ui.messages.size(), 3U);
}

// The restore gives back "=" lines of a menu, which stand for blank lines in the formatted file,
// with one "=" less, so that a line of "=" alone comes back too.
TEST(IgnoredLines, LinesOfEqualsAloneInAMenuComeBackAsTheyWere) {
    TestSession t;
    const std::string input =
        CrLf({"[Configuration]", "[DirMenu]", "menu1=a", "=", "", "==", "  "});
    const std::string formatted = ConvertAnswering(t, Command::NumToSep, input, kAnswerYes);
    EXPECT_EQ(formatted,
              CrLf({"[Configuration]", "[DirMenu]", " ", "menu=a", "==", "=", "===", "="}));
    EXPECT_EQ(ConvertAnswering(t, Command::SepToNum, formatted, kAnswerYes),
              CrLf({"[Configuration]", "[DirMenu]", "menu1=a", "=", "", "==", ""}));
}

// A comment without "=" in a menu is a line without "=" too: the restore asks about it as well.
TEST(IgnoredLines, ACommentWithoutEqualsInAMenuTravelsThroughBothCommands) {
    TestSession t;
    const std::string input = CrLf({"[Configuration]", "[DirMenu]", "menu2=b", "; b", "menu1=a"});
    const std::string formatted = ConvertAnswering(t, Command::NumToSep, input, kAnswerYes);
    EXPECT_EQ(formatted,
              CrLf({"[Configuration]", "[DirMenu]", " ", "menu=a", " ", "menu=b", "; b"}));
    ConvertAnswering(t, Command::SepToNum, formatted, kAnswerNo);
    EXPECT_EQ(t.ui.messages.back(), testing::Shown({.title = "Ending Sub SepToNum:",
                                                    .message = "No '=' found in menu line.",
                                                    .file = "in_Sep.ini",
                                                    .section = "DIRMENU",
                                                    .commandLine = "; b",
                                                    .previousLine = "menu=b",
                                                    .lineNumber = 7}));
    EXPECT_EQ(ConvertAnswering(t, Command::SepToNum, formatted, kAnswerYes),
              CrLf({"[Configuration]", "[DirMenu]", "menu1=a", "menu2=b", "; b"}));
}

}  // namespace mirquet
