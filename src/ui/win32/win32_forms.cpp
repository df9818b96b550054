#include "ui/win32/win32_forms.h"

#include <utility>

#include "platform/text/windows_text.h"

namespace mirquet {

Win32Forms::Win32Forms(Session& session) : session_(session) {
    std::map<std::string, Win32Window::Action> form1Actions;
    for (const ButtonAction& pressed : kForm1Buttons) {
        form1Actions.emplace(pressed.button, [this, &pressed] { Press(session_, pressed, *this); });
    }
    form1_ = std::make_unique<Win32Window>(layout::kForm1, std::move(form1Actions));
    form3_ = std::make_unique<Win32Window>(
        layout::kForm3,
        std::map<std::string, Win32Window::Action>{{"Command1", [this] { backFromHelp(); }}});
    // Load: the label shows the program's folder.
    form1_->setText("Label3", FolderLabel(session_.ui.programFolder()));
}

void Win32Forms::showForm1() {
    form1_->show();
    form1_->activate("Command1");
}

// A command takes the main window's input for its whole run, its dialogs and messages and the
// gaps between them.
void Win32Forms::commandStarts() {
    form1_->setEnabled(false);
}

void Win32Forms::commandEnded(std::string_view button) {
    form1_->setEnabled(true);
    form1_->activate(button);
}

void Win32Forms::showOutcome(const std::string& text) {
    form1_->setText(layout::kOutcomeLabel, text);
}

void Win32Forms::showInternalError(const std::string& message) {
    MessageBoxW(form1_->handle(), WidenForDisplay(message).c_str(),
                Widen(layout::kForm1.title).c_str(), MB_OK | MB_ICONERROR);
}

void Win32Forms::showHelp() {
    form1_->hide();
    form3_->show();
    form3_->activate("Command1");
}

void Win32Forms::backFromHelp() {
    form3_->hide();
    showForm1();
}

}  // namespace mirquet
