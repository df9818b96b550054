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
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Enable Comparing Wincmd.ini files"));
    setFont(WindowFont());
    resize(TwipsToPixels(*this, 7188), TwipsToPixels(*this, 5280));

    label3_ = MakeLabel(*this, "Label3", QString(), {120, 120, 6972, 972});
    command1_ = MakeButton(*this, "Command1", QStringLiteral("Format Wincmd.ini for comparison"),
                           {1680, 1080, 3372, 375});
    MakeLabel(*this, "Label1",
              QStringLiteral("The first button sorts the keywords and commands from a Total "
                             "Commander Wincmd.ini file, sorts menu lines by item number and type "
                             "of command, and then removes menu item numbers, replacing them with "
                             "separating blank lines."),
              {120, 1440, 6732, 972});
    command2_ = MakeButton(*this, "Command2", QStringLiteral("Restore INI format"),
                           {1680, 2760, 3372, 375});
    MakeLabel(*this, "Label2",
              QStringLiteral("The second button restores Directory Hotlist and Start Menu item "
                             "numbers after you compare and synchronize Wincmd.ini files.  This "
                             "step is needed if you want Total Commander to use a synchronized "
                             "Wincmd.ini file.  Remember to back up your original Wincmd.ini "
                             "file."),
              {120, 3120, 6852, 1212});
    command4_ = MakeButton(*this, "Command4", QStringLiteral("Help"), {1200, 4680, 1932, 492});
    command3_ = MakeButton(*this, "Command3", QStringLiteral("Cancel"), {3600, 4680, 1932, 492});
    setTabOrder(command1_, command2_);
    setTabOrder(command2_, command4_);
    setTabOrder(command4_, command3_);
    command1_->setFocus();

    // Load: the label shows the program's folder.
    label3_->setText(QStringLiteral("Exe folder:  ") + ShownText(session_.ui.programFolder()));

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
    if (form3_ == nullptr) {
        form3_ = new Form3(*this);
    }
    hide();
    form3_->show();
    form3_->activateWindow();
}

void Form1::endProgram() {
    session_.ui.endProgram();
}

}  // namespace mirquet
