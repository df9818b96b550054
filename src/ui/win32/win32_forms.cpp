#include "ui/win32/win32_forms.h"

#include <algorithm>
#include <utility>

#include "platform/text/windows_text.h"

namespace mirquet {
namespace {

// The main window's button that does the action.
std::string_view ButtonOf(Action action) {
    return std::ranges::find(kForm1Buttons, action, &ButtonAction::action)->button;
}

}  // namespace

Win32Forms::Win32Forms(Session& session, std::string syncStore,
                       std::function<void(HWND)> ownDialogs)
    : session_(session), ownDialogs_(std::move(ownDialogs)) {
    std::map<std::string, Win32Window::Action> form1Actions;
    for (const ButtonAction& pressed : kForm1Buttons) {
        form1Actions.emplace(pressed.button, [this, &pressed] { Press(session_, pressed, *this); });
    }
    form1_ = std::make_unique<Win32Window>(layout::kForm1, std::move(form1Actions));
    form3_ = std::make_unique<Win32Window>(
        layout::kForm3,
        std::map<std::string, Win32Window::Action>{{"Command1", [this] { backFromHelp(); }}});
    form4_ = std::make_unique<Win32SyncWindow>(
        session_, std::move(syncStore),
        SyncWindowOwner{
            .window = form1_->handle(),
            .showOutcome = [this](const std::string& text) { showOutcome(text); },
            .showInternalError = [this](const std::string& message) { showInternalError(message); },
            .closed = [this] { backFromSync(); }});
    giveDialogsTo(*form1_);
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

// Said by the window in front: the sync window while it is open.
void Win32Forms::showInternalError(const std::string& message) {
    const HWND front = IsWindowVisible(form4().handle()) ? form4().handle() : form1_->handle();
    MessageBoxW(front, WidenForDisplay(message).c_str(), Widen(layout::kForm1.title).c_str(),
                MB_OK | MB_ICONERROR);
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

// The sync window over the main window, which takes no input until it has closed; the outcome
// line is that of the sync from now on.
void Win32Forms::showSync() {
    commandStarts();
    showOutcome({});
    giveDialogsTo(form4());
    form4_->open();
}

void Win32Forms::backFromSync() {
    giveDialogsTo(*form1_);
    commandEnded(ButtonOf(Action::Synchronise));
}

void Win32Forms::giveDialogsTo(const Win32Window& window) {
    if (ownDialogs_) {
        ownDialogs_(window.handle());
    }
}

}  // namespace mirquet
