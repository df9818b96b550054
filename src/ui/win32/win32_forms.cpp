#include "ui/win32/win32_forms.h"

#include <utility>

#include "platform/windows_text.h"

namespace mirquet {

Win32Forms::Win32Forms(Session& session) : session_(session) {
    std::map<std::string, Win32Window::Action> form1Actions;
    for (const auto [button, action] : kForm1Buttons) {
        form1Actions.emplace(button, [this, action] { Press(session_, action, *this); });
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
    SetFocus(form1_->control("Command1"));
}

void Win32Forms::showInternalError(const std::string& message) {
    MessageBoxW(form1_->handle(), WidenForDisplay(message).c_str(),
                Widen(layout::kForm1.title).c_str(), MB_OK | MB_ICONERROR);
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
