// mirquet: the desktop program. Builds the program's state and services and shows Form1.
#include <QApplication>
#include <QIcon>

#include "ui/desktop.h"
#include "ui/qt/form1.h"
#include "ui/qt/qt_user_interface.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirquet"));
    QApplication::setApplicationVersion(QStringLiteral(MIRQUET_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mirquet.svg")));

    mirquet::DesktopProgram<mirquet::QtUserInterface> program;
    mirquet::Form1 form1(program.session);
    form1.show();
    return QApplication::exec();
}
