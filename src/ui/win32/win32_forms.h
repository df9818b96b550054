// The program's windows on Windows: the main window Form1, whose buttons start the two
// commands, show the help and end the program, and the help window Form3. While a command runs,
// Form1 takes no input.
#pragma once

#include <memory>

#include "commands/session.h"
#include "ui/desktop.h"
#include "ui/win32/win32_window.h"

namespace mirquet {

class Win32Forms final : private DesktopWindows {
  public:
    explicit Win32Forms(Session& session);

    // Shows the main window, its first button focused.
    void showForm1();

    Win32Window& form1() { return *form1_; }
    Win32Window& form3() { return *form3_; }

  private:
    void showHelp() override;
    void showInternalError(const std::string& message) override;
    void commandStarts() override;
    void commandEnded(std::string_view button) override;
    void showOutcome(const std::string& text) override;
    void backFromHelp();

    Session& session_;
    std::unique_ptr<Win32Window> form1_;
    std::unique_ptr<Win32Window> form3_;
};

}  // namespace mirquet
