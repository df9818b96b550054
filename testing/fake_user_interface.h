// A scripted stand-in for the desktop: message boxes and file dialogs answered from queues,
// and a log of everything shown, so that the command flows run in tests.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <ostream>

#include "commands/user_interface.h"
#include "document/error_report.h"

namespace mirquet::testing {

struct ShownMessage {
    std::string prompt;
    Buttons buttons = Buttons::Ok;
    DefaultButton defaultButton = DefaultButton::First;
    std::string title;

    bool operator==(const ShownMessage&) const = default;
};

// The message box in which a report is shown.
ShownMessage Shown(const ErrorReport& report);

void PrintTo(const ShownMessage& message, std::ostream* out);

struct ShownDialog {
    bool open = false;
    CommonDialog properties;
};

class FakeUserInterface final : public UserInterface {
  public:
    // Answers of the next message boxes; when none is queued, the default button answers.
    std::deque<int16_t> answers;
    // Paths chosen in the next file dialogs; nothing stands for Cancel. When none is queued,
    // the proposed file is taken.
    std::deque<std::optional<std::string>> choices;

    std::vector<ShownMessage> messages;
    std::vector<ShownDialog> dialogs;
    std::string folder = "/opt/mirquet";
    bool ended = false;

    int16_t messageBox(std::string_view prompt, Buttons buttons, DefaultButton defaultButton,
                       std::string_view title) override;
    CommonDialog& CommonDialog1() override { return dialog_; }
    bool ShowOpen() override { return show(true); }
    bool ShowSave() override { return show(false); }
    std::string programFolder() const override { return folder; }
    void endProgram() override { ended = true; }

  private:
    bool show(bool open);
    CommonDialog dialog_;
};

}  // namespace mirquet::testing
