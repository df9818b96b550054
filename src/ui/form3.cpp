#include "ui/form3.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include "ui/controls.h"

namespace mirquet {
Form3::Form3(QWidget& mainWindow) : QWidget(&mainWindow, Qt::Window), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Help"));
    setFont(WindowFont());
    resize(TwipsToPixels(*this, 7224), TwipsToPixels(*this, 4704));

    MakeLabel(*this, "Label1", QStringLiteral("File Management:  "), {240, 120, 3132, 252})
        ->setFont(WindowFont(true));
    MakeLabel(*this, "Label4",
              QStringLiteral("Comparing and synchronizing Wincmd.ini files involves multiple "
                             "versions of each Wincmd.ini file:  (1) the original file; (2) the "
                             "file formatted for comparison, both before and after comparison; "
                             "and (3) the partly- or fully-synchronized file with restored INI "
                             "format.  "),
              {240, 360, 6855, 1095});
    MakeLabel(*this, "Label3",
              QStringLiteral("To simplify file management, it helps to use a separate directory "
                             "for each original Wincmd.ini file, including the other versions of "
                             "that file and a copy of this EXE file.    Each copy of this EXE file "
                             "stores the paths and names of the files that it has processed, and "
                             "provides them as defaults if the programs are run again.  Those "
                             "default file ID's are stored in Mirquet.Cfg."),
              {240, 1320, 6855, 1335});
    MakeLabel(*this, "Label2",
              QStringLiteral("You can use this program for Total Commander's .BAR (buttonbar) "
                             "files, although the initial default filenames provided by this "
                             "program are oriented toward Wincmd.ini files."),
              {240, 2760, 6855, 735});

    command1_ = MakeButton(*this, "Command1", QStringLiteral("OK"), {2880, 4080, 1332, 492});
    command1_->setFocus();

    connect(command1_, &QPushButton::clicked, this, &Form3::backToMainWindow);
}

void Form3::keyPressEvent(QKeyEvent* event) {
    // Command1 is the window's cancel button.
    if (!PressOnEscape(*event, *command1_)) {
        QWidget::keyPressEvent(event);
    }
}

void Form3::closeEvent(QCloseEvent* event) {
    // Closing the help window by its title bar acts as OK.
    event->ignore();
    backToMainWindow();
}

void Form3::backToMainWindow() {
    hide();
    mainWindow_.show();
    mainWindow_.activateWindow();
}

}  // namespace mirquet
