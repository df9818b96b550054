/*
 * Esc, OK and the title bar all end in backToMainWindow, which hides the help and brings the main
 * window forward.
 */
#include "ui/qt/form3.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/qt/controls.h"

namespace mirquet {
Form3::Form3(QWidget& mainWindow) : QWidget(&mainWindow, Qt::Window), mainWindow_(mainWindow) {
    BuildWindow(*this, layout::kForm3);
    cancelButton_ = &ControlOf<QPushButton>(*this, layout::kForm3.cancelButton);
    QPushButton& ok = ControlOf<QPushButton>(*this, "Command1");
    ok.setFocus();

    connect(&ok, &QPushButton::clicked, this, &Form3::backToMainWindow);
}

void Form3::keyPressEvent(QKeyEvent* event) {
    if (!PressOnEscape(*event, *cancelButton_)) {
        QWidget::keyPressEvent(event);
    }
}

void Form3::closeEvent(QCloseEvent* event) {
    // Closing the help window by its title bar acts as OK.
    event->ignore();
    // Having refused the close, the window must be hidden here; it stays alive, so Form1 can show
    // the same one again.
    backToMainWindow();
}

void Form3::backToMainWindow() {
    hide();
    mainWindow_.show();
    mainWindow_.activateWindow();
}

}  // namespace mirquet
