/*
 * Connects the buttons of two windows to the program's work: in the first window two buttons run
 * commands on the session, one swaps it for the help window and one ends the program. Both windows
 * are built in the constructor and afterwards just hidden and shown. Their actions capture this,
 * so the object must stay at its address while the windows live.
 */
#include "ui/win32_forms.h"

#include <exception>

#include "commands/command_flows.h"
#include "platform/windows_text.h"

namespace mirquet {

Win32Forms::Win32Forms(Session& session) : session_(session) {
    form1_ = std::make_unique<Win32Window>(layout::kForm1,
                                           std::map<std::string, Win32Window::Action>{
                                               {"Command1", [this] { runCommand(NumToSep); }},
                                               {"Command2", [this] { runCommand(SepToNum); }},
                                               {"Command4", [this] { showHelp(); }},
                                               {"Command3", [this] { session_.ui.endProgram(); }}});
    form3_ = std::make_unique<Win32Window>(
        layout::kForm3,
        std::map<std::string, Win32Window::Action>{{"Command1", [this] { backFromHelp(); }}});
    // Load: the label shows the program's folder.
    form1_->setText("Label3", std::string(layout::kFolderPrefix) + session_.ui.programFolder());
}

void Win32Forms::showForm1() {
    form1_->show();
    // Set after showing, so that Enter presses the NumToSep button, also on the way back from
    // help.
    SetFocus(form1_->control("Command1"));
}

void Win32Forms::runCommand(void (*command)(Session&)) {
    try {
        // Runs inside a window's message handling, which an exception must not leave.
        command(session_);
    } catch (const std::exception& error) {
        // A fault of the program itself: said plainly, and the program goes on.
        MessageBoxW(
            form1_->handle(),
            (L"The command stopped on an internal error:\r\n" + WidenForDisplay(error.what()))
                .c_str(),
            Widen(layout::kForm1.title).c_str(), MB_OK | MB_ICONERROR);
    }
}

void Win32Forms::showHelp() {
    form1_->hide();
    form3_->show();
    SetFocus(form3_->control("Command1"));
}

void Win32Forms::backFromHelp() {
    form3_->hide();
    showForm1();
}

}  // namespace mirquet
