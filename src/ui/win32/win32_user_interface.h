// The desktop's services on Windows: MessageBoxW for the message box, the common open and save
// dialogs hosted by the hidden window Form2, the folder of the program file, and ending the
// program.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/user_interface.h"

namespace mirquet {

class Win32UserInterface final : public UserInterface {
  public:
    // onEnd closes the program's files and windows when the program ends.
    explicit Win32UserInterface(std::function<void()> onEnd);
    ~Win32UserInterface() override;
    Win32UserInterface(const Win32UserInterface&) = delete;
    Win32UserInterface& operator=(const Win32UserInterface&) = delete;

    int16_t messageBox(std::string_view prompt, Buttons buttons, DefaultButton defaultButton,
                       std::string_view title) override;
    CommonDialog& CommonDialog1() override { return dialog_; }
    bool ShowOpen() override { return show(true); }
    bool ShowSave() override { return show(false); }
    std::string programFolder() const override;
    void endProgram() override;

    bool ended() const { return ended_; }

  private:
    bool show(bool open);

    std::function<void()> onEnd_;
    CommonDialog dialog_;
    HWND form2_ = nullptr;
    bool ended_ = false;
};

}  // namespace mirquet
