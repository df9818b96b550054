// mirquet: the desktop program. Builds the program's state and services and shows Form1.
#include <QApplication>
#include <QIcon>

#include "document/line_store.h"
#include "platform/disk_file_system.h"
#include "platform/standard_streams.h"
#include "ui/form1.h"
#include "ui/qt_user_interface.h"

int main(int argc, char** argv) {
    mirquet::IgnoreFileSizeLimitSignal();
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
