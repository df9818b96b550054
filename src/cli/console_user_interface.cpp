/*
 * Shows a prompt under its title and settles the answer: a box other than Yes/No counts as Ok once
 * shown, and a Yes/No question is decided by the assumeYes_ flag, by No without a terminal, or by
 * one line read from in_.
 */
#include "cli/console_user_interface.h"

#include <algorithm>
#include <istream>
#include <string>

#include "platform/text/text_codecs.h"

namespace mirquet {

int16_t ConsoleUserInterface::messageBox(std::string_view prompt, Buttons buttons,
                                         DefaultButton /*defaultButton*/, std::string_view title) {
    if (buttons != Buttons::YesNo) {
        // A fault, named as the program's own, like its usage errors.
        show(prompt, "mirquet-cli: " + std::string(title));
        return kAnswerOk;
    }
    if (assumeYes_) {
        return kAnswerYes;
    }
    show(prompt, title);
    if (!interactive_) {
        showError_(
            "mirquet-cli: answered No, as standard input is not a terminal; --yes "
            "answers Yes.\n");
        return kAnswerNo;
    }
    showError_("[y/N] ");
    std::string answer;
    // At the input's end the answer stays empty and counts as No, as does any other spelling, such
    // as YES.
    std::getline(in_, answer);
    return (answer == "y" || answer == "Y" || answer == "yes") ? kAnswerYes : kAnswerNo;
}

void ConsoleUserInterface::show(std::string_view prompt, std::string_view title) {
    std::string text = DisplayText(prompt);
    // Prompts break their lines with a carriage return, as the overwrite warning does.
    std::replace(text.begin(), text.end(), '\r', '\n');
    showError_(DisplayText(title) + '\n' + text + '\n');
}

}  // namespace mirquet
