#include "ui/form3.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/controls.h"

namespace mirquet {
Form3::Form3(QWidget& mainWindow) : QWidget(&mainWindow, Qt::Window), mainWindow_(mainWindow) {
    BuildWindow(*this, layout::kForm3);
    command1_ = &ControlOf<QPushButton>(*this, "Command1");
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
