/*
 * Plays the user for tests: it logs each message box and file dialog first, then takes the reply
 * from the front of a queue the test has filled. An empty queue gives the default button or the
 * proposed file name, so a test queues a reply just where it wants another one.
 */
#include "testing/fake_user_interface.h"

namespace mirquet::testing {
namespace {

int16_t DefaultAnswer(Buttons buttons, DefaultButton defaultButton) {
    const bool second = defaultButton == DefaultButton::Second;
    switch (buttons) {
        case Buttons::OkCancel:
            return second ? kAnswerCancel : kAnswerOk;
        case Buttons::YesNo:
            return second ? kAnswerNo : kAnswerYes;
        case Buttons::Ok:
            break;
    }
    return kAnswerOk;
}

}  // namespace

ShownMessage Shown(const ErrorReport& report) {
    return {ComposeMessage(report), Buttons::Ok, DefaultButton::First, report.title};
}

void PrintTo(const ShownMessage& message, std::ostream* out) {
    std::string prompt = message.prompt;
    for (char& c : prompt) {
        // A raw CR would send a terminal back to the start of the line and overwrite the prompt.
        c = c == '\r' ? '|' : c;
    }
    *out << "title \"" << message.title << "\", buttons " << static_cast<int>(message.buttons)
         << ", default " << static_cast<int>(message.defaultButton) << ", prompt (CR as |) \""
         << prompt << "\"";
}

int16_t FakeUserInterface::messageBox(std::string_view prompt, Buttons buttons,
                                      DefaultButton defaultButton, std::string_view title) {
    messages.push_back({std::string(prompt), buttons, defaultButton, std::string(title)});
    if (answers.empty()) {
        return DefaultAnswer(buttons, defaultButton);
    }
    const int16_t answer = answers.front();
    answers.pop_front();
    return answer;
}

bool FakeUserInterface::show(bool open) {
    // Logged as a copy before FileName changes, so the log keeps the proposed name.
    dialogs.push_back({open, dialog_});
    // An empty queue leaves the proposed name standing, while a queued nullopt replaces it and so
    // cancels, with FileName unchanged.
    std::optional<std::string> choice = dialog_.FileName;
    if (!choices.empty()) {
        choice = choices.front();
        choices.pop_front();
    }
    if (!choice) {
        return false;
    }
    dialog_.FileName = *choice;
    return true;
}

}  // namespace mirquet::testing
