// The program's windows on Windows: the main window Form1, whose buttons start the two
// commands, open the sync window, show the help and end the program, the help window Form3 and
// the sync window Form4. While a command runs or the sync window is open, Form1 takes no input.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "commands/session.h"
#include "ui/desktop.h"
#include "ui/win32/win32_sync_window.h"
#include "ui/win32/win32_window.h"

namespace mirquet {

class Win32Forms final : private DesktopWindows {
  public:
    // syncStore keeps the pairs' bases (SyncStoreFolder() in the program). ownDialogs is told
    // which window is to own the file dialogs and message boxes: Form1, or Form4 while it is
    // open, which they then keep from input.
    Win32Forms(Session& session, std::string syncStore, std::function<void(HWND)> ownDialogs = {});

    // Shows the main window, its first button focused.
    void showForm1();

    Win32Window& form1() { return *form1_; }
    Win32Window& form3() { return *form3_; }
    Win32Window& form4() { return form4_->window(); }

  private:
    void showHelp() override;
    void showSync() override;
    void showInternalError(const std::string& message) override;
    void commandStarts() override;
    void commandEnded(std::string_view button) override;
    void showOutcome(const std::string& text) override;
    void backFromHelp();
    void backFromSync();
    void giveDialogsTo(const Win32Window& window);

    Session& session_;
    std::function<void(HWND)> ownDialogs_;
    std::unique_ptr<Win32Window> form1_;
    std::unique_ptr<Win32Window> form3_;
    std::unique_ptr<Win32SyncWindow> form4_;
};

}  // namespace mirquet
