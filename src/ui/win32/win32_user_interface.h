// The desktop's services on Windows: MessageBoxW for the message box, the common open and save
// dialogs, both owned by the main window (modal to it), the folder of the program file, and
// ending the program.
#pragma once

#include <windows.h>

#include <functional>

#include "commands/user_interface.h"

namespace mirquet {

class Win32UserInterface final : public UserInterface {
  public:
    // onEnd closes the program's files and windows when the program ends.
    explicit Win32UserInterface(std::function<void()> onEnd);

    int16_t messageBox(std::string_view prompt, Buttons buttons, DefaultButton defaultButton,
                       std::string_view title) override;
    CommonDialog& CommonDialog1() override { return dialog_; }
    bool ShowOpen() override { return show(true); }
    bool ShowSave() override { return show(false); }
    std::string programFolder() const override;
    void endProgram() override;

    // The window that owns the dialogs and message boxes: the main window, which they keep
    // from input while they are shown.
    void setOwner(HWND owner) { owner_ = owner; }

    bool ended() const { return ended_; }

  private:
    bool show(bool open);

    std::function<void()> onEnd_;
    CommonDialog dialog_;
    HWND owner_ = nullptr;
    bool ended_ = false;
};

}  // namespace mirquet
