#include "ui/qt/form1.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include "ui/qt/controls.h"
#include "ui/qt/form3.h"
#include "ui/qt/form4.h"
#include "ui/qt/qt_user_interface.h"

namespace mirquet {
Form1::Form1(Session& session, std::string syncStoreFolder)
    : session_(session), syncStoreFolder_(std::move(syncStoreFolder)) {
    BuildWindow(*this, layout::kForm1);
    cancelButton_ = &ControlOf<QPushButton>(*this, layout::kForm1.cancelButton);
    ControlOf<QPushButton>(*this, "Command1").setFocus();

    // Load: the label shows the program's folder.
    ControlOf<QLabel>(*this, "Label3").setText(ShownText(FolderLabel(session_.ui.programFolder())));

    for (const ButtonAction& pressed : kForm1Buttons) {
        connect(&ControlOf<QPushButton>(*this, pressed.button), &QPushButton::clicked, this,
                [this, &pressed] { Press(session_, pressed, *this); });
    }
}

Form1::~Form1() = default;

// Nothing to do when a command starts: its dialogs and messages are application-modal, so that
// no second command starts while one waits.
void Form1::commandEnded(std::string_view button) {
    if (isVisible()) {
        activateWindow();
        ControlOf<QPushButton>(*this, button).setFocus(Qt::OtherFocusReason);
    }
}

void Form1::showOutcome(const std::string& text) {
    ControlOf<QLabel>(*this, layout::kOutcomeLabel).setText(ShownText(text));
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

// The sync window is application-modal, so that this window takes no input while it is open.
void Form1::showSync() {
    showOutcome({});
    form4_ = std::make_unique<Form4>(session_, syncStoreFolder_, *this);
    connect(form4_.get(), &Form4::applied, this, [this](const QString& outcome) {
        ControlOf<QLabel>(*this, layout::kOutcomeLabel).setText(outcome);
    });
    connect(form4_.get(), &Form4::closed, this, [this] { commandEnded("Command5"); });
    form4_->show();
    form4_->activateWindow();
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
