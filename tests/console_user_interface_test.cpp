/*
 * Drives the console's message boxes without a real terminal. A small struct feeds typed text in
 * through a string stream and gathers the error output in a string, so that a test can compare
 * both the answer and the words shown. The cases cover a fault with only Ok and questions under
 * different settings of assumed yes and interactivity.
 */
#include "cli/console_user_interface.h"

#include <gtest/gtest.h>

#include <sstream>

namespace mirquet {
namespace {

// Members are built in this order, so `in` and `err` exist before `ui` is given the stream and the
// callback. The callback captures `this`, so a Console must stay where it was built.
struct Console {
    std::istringstream in;
    std::string err;  // all that standard error received
    ConsoleUserInterface ui;
    Console(bool assumeYes, bool interactive, const std::string& typed)
        : in(typed),
          ui(assumeYes, interactive, in, [this](std::string_view text) { err += text; }) {}
};

TEST(ConsoleUserInterface, ShowsAFaultAsTheProgramsTitleAndLines) {
    Console console(false, false, "");
    EXPECT_EQ(console.ui.messageBox("Fault.\r\rFile:  \r\xE4.ini", Buttons::Ok,
                                    DefaultButton::First, "Ending Sub Keywords:"),
              kAnswerOk);
    // Each \r comes out as \n, and the single byte E4 as the UTF-8 pair C3 A4.
    EXPECT_EQ(console.err, "mirquet-cli: Ending Sub Keywords:\nFault.\n\nFile:  \n\xC3\xA4.ini\n");
}

TEST(ConsoleUserInterface, QuestionsAreAnsweredByYesAtTheTerminalOrNo) {
    struct Case {
        bool assumeYes;
        bool interactive;
        std::string typed;
        int16_t answer;
        bool shown;
    };
    // Without a terminal a typed "y" still counts as No; at one, an empty line or the end of input
    // falls to the second button.
    for (const Case& c :
         {Case{true, false, "", kAnswerYes, false}, Case{false, false, "y\n", kAnswerNo, true},
          Case{false, true, "y\n", kAnswerYes, true}, Case{false, true, "\n", kAnswerNo, true},
          Case{false, true, "", kAnswerNo, true}}) {
        Console console(c.assumeYes, c.interactive, c.typed);
        EXPECT_EQ(console.ui.messageBox("Read it?", Buttons::YesNo, DefaultButton::Second, "Q:"),
                  c.answer);
        EXPECT_EQ(console.err.starts_with("Q:\nRead it?\n"), c.shown);
    }
}

TEST(ConsoleUserInterface, AQuestionAnsweredNoWithoutATerminalSaysSoAndNamesYes) {
    Console console(false, false, "y\n");
    EXPECT_EQ(console.ui.messageBox("Read it?", Buttons::YesNo, DefaultButton::Second, "Q:"),
              kAnswerNo);
    EXPECT_EQ(console.err,
              "Q:\nRead it?\nmirquet-cli: answered No, as standard input is not a terminal; "
              "--yes answers Yes.\n");
}

}  // namespace
}  // namespace mirquet
