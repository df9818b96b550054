// The desktop services for the command line: messages go to standard error as their title and
// text (a fault's title after "mirquet-cli: "), and the questions of the file check are answered
// by --yes, at the terminal, or No, which is then said.
#pragma once

#include <functional>
#include <iosfwd>
#include <string_view>

#include "commands/user_interface.h"

namespace mirquet {

class ConsoleUserInterface final : public UserInterface {
  public:
    // showError writes a text to standard error whole.
    ConsoleUserInterface(bool assumeYes, bool interactive, std::istream& in,
                         std::function<void(std::string_view)> showError)
        : assumeYes_(assumeYes),
          interactive_(interactive),
          in_(in),
          showError_(std::move(showError)) {}

    int16_t messageBox(std::string_view prompt, Buttons buttons, DefaultButton defaultButton,
                       std::string_view title) override;
    CommonDialog& CommonDialog1() override { return dialog_; }
    bool ShowOpen() override { return false; }
    bool ShowSave() override { return false; }
    std::string programFolder() const override { return {}; }
    void endProgram() override {}

  private:
    void show(std::string_view prompt, std::string_view title);

    bool assumeYes_;
    bool interactive_;
    std::istream& in_;
    std::function<void(std::string_view)> showError_;
    CommonDialog dialog_;
};

}  // namespace mirquet
