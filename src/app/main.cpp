// mirquet: the desktop program. Builds the program's state and services and shows Form1.
#include <QApplication>
#include <QIcon>
#include <csignal>

#include "document/line_store.h"
#include "platform/disk_file_system.h"
#include "ui/form1.h"
#include "ui/qt_user_interface.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A file-size limit makes a write fail with its message rather than end the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirquet"));
    QApplication::setApplicationVersion(QStringLiteral(MIRQUET_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mirquet.svg")));

    mirquet::WorkState state;
    mirquet::DiskFileSystem disk;
    mirquet::TextFiles files(disk);
    mirquet::QtUserInterface ui([&files] { mirquet::CloseAllFiles(files); });
    const auto collator = mirquet::MakeCollator(mirquet::CollationLocaleName());
    mirquet::Session session{state, files, ui, *collator};

    mirquet::Form1 form1(session);
    form1.show();
    return QApplication::exec();
}
