#include "ui/qt/form1.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include "ui/qt/controls.h"
#include "ui/qt/form3.h"
#include "ui/qt/qt_user_interface.h"

namespace mirquet {
Form1::Form1(Session& session) : session_(session) {
    BuildWindow(*this, layout::kForm1);
    cancelButton_ = &ControlOf<QPushButton>(*this, layout::kForm1.cancelButton);
    ControlOf<QPushButton>(*this, "Command1").setFocus();

    // Load: the label shows the program's folder.
    ControlOf<QLabel>(*this, "Label3").setText(ShownText(FolderLabel(session_.ui.programFolder())));

    for (const auto [button, action] : kForm1Buttons) {
        connect(&ControlOf<QPushButton>(*this, button), &QPushButton::clicked, this,
                [this, button, action] { press(button, action); });
    }
}

// The commands' dialogs and messages are application-modal, so that no second command starts
// while one waits; at a command's end this window is active again with the focus on the
// command's button.
void Form1::press(std::string_view button, Action action) {
    Press(session_, action, *this);
    if (IsCommand(action) && isVisible()) {
        activateWindow();
        ControlOf<QPushButton>(*this, button).setFocus(Qt::OtherFocusReason);
    }
}

void Form1::keyPressEvent(QKeyEvent* event) {
    if (!PressOnEscape(*event, *cancelButton_)) {
        QWidget::keyPressEvent(event);
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the main window by its title bar acts as Cancel.
    event->accept();
    session_.ui.endProgram();
}

void Form1::showInternalError(const std::string& message) {
    QMessageBox::critical(this, windowTitle(), QString::fromLocal8Bit(message));
}

void Form1::showHelp() {
    if (form3_ == nullptr) {
        form3_ = new Form3(*this);
    }
    hide();
    form3_->show();
    form3_->activateWindow();
}

}  // namespace mirquet
