/*
 * Builds the main window from the layout table and connects its four buttons to the commands, help
 * and the program's end. Escape and the title bar take the same way out as Command3. Help swaps
 * this window for Form3, which shows it again when the user leaves help.
 */
#include "ui/form1.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <exception>

#include "commands/command_flows.h"
#include "ui/controls.h"
#include "ui/form3.h"
#include "ui/qt_user_interface.h"

namespace mirquet {
Form1::Form1(Session& session) : session_(session) {
    BuildWindow(*this, layout::kForm1);
    // The lookups need the controls that BuildWindow has just made.
    label3_ = &ControlOf<QLabel>(*this, "Label3");
    command1_ = &ControlOf<QPushButton>(*this, "Command1");
    command2_ = &ControlOf<QPushButton>(*this, "Command2");
    command4_ = &ControlOf<QPushButton>(*this, "Command4");
    command3_ = &ControlOf<QPushButton>(*this, "Command3");
    command1_->setFocus();

    // Load: the label shows the program's folder.
    label3_->setText(QString::fromUtf8(layout::kFolderPrefix.data(),
                                       static_cast<int>(layout::kFolderPrefix.size())) +
                     ShownText(session_.ui.programFolder()));

    connect(command1_, &QPushButton::clicked, this, [this] { runCommand(NumToSep); });
    connect(command2_, &QPushButton::clicked, this, [this] { runCommand(SepToNum); });
    connect(command3_, &QPushButton::clicked, this, &Form1::endProgram);
    connect(command4_, &QPushButton::clicked, this, &Form1::showHelp);
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // Command3 is the window's cancel button.
    if (!PressOnEscape(*event, *command3_)) {
        QWidget::keyPressEvent(event);
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the main window by its title bar acts as Cancel.
    event->accept();
    endProgram();
}

void Form1::runCommand(void (*command)(Session&)) {
    // Qt does not support exceptions that leave a slot and pass through its event loop, so they
    // are caught here.
    try {
        command(session_);
    } catch (const std::exception& error) {
        // A fault of the program itself: said plainly, and the program goes on.
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("The command stopped on an internal error:\n") +
                                  QString::fromLocal8Bit(error.what()));
    }
}

void Form1::showHelp() {
    // Made on the first click and then reused, since leaving help only hides it; as a child of
    // this window it is deleted with it.
    if (form3_ == nullptr) {
        form3_ = new Form3(*this);
    }
    // Form3 is a top-level window despite its parent, so hiding this one does not hide it.
    hide();
    form3_->show();
    form3_->activateWindow();
}

void Form1::endProgram() {
    session_.ui.endProgram();
}

}  // namespace mirquet
