// mirquet: the desktop program. Answers --help and --version and checks for a display, then
// builds the program's state and services and shows Form1.
#include <QApplication>

#include "app/startup.h"
#include "commands/sync.h"
#include "platform/files/standard_streams.h"
#include "ui/desktop.h"
#include "ui/qt/controls.h"
#include "ui/qt/form1.h"
#include "ui/qt/qt_user_interface.h"

int main(int argc, char** argv) {
    if (const auto status = mirquet::EndBeforeWindow(mirquet::CommandLineArguments(argc, argv))) {
        return *status;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirquet"));
    QApplication::setApplicationVersion(QStringLiteral(MIRQUET_VERSION));
    QApplication::setWindowIcon(mirquet::ProgramIcon());

    mirquet::DesktopProgram<mirquet::QtUserInterface> program;
    mirquet::Form1 form1(program.session, mirquet::SyncStoreFolder());
    form1.show();
    return QApplication::exec();
}
