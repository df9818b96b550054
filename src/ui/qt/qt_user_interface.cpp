/*
 * Carries out the program's questions, file dialogs and exit with Qt. A caller fills the one
 * CommonDialog, then calls ShowOpen or ShowSave, and both run show; FileName is the proposal on
 * the way in and the chosen file on the way out. Message boxes and dialogs block in exec until the
 * user answers. Text for display goes through ShownText, while file names are converted with
 * QFile's encoding.
 */
#include "ui/qt/qt_user_interface.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/text/text_codecs.h"

namespace mirquet {
namespace {

// The two buttons of a button set, the second none for OK alone.
std::pair<QMessageBox::StandardButton, QMessageBox::StandardButton> ButtonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel:
            return {QMessageBox::Ok, QMessageBox::Cancel};
        case Buttons::YesNo:
            return {QMessageBox::Yes, QMessageBox::No};
        case Buttons::Ok:
            break;
    }
    return {QMessageBox::Ok, QMessageBox::NoButton};
}

int16_t AnswerCode(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return kAnswerCancel;
        case QMessageBox::Yes:
            return kAnswerYes;
        case QMessageBox::No:
            return kAnswerNo;
        default:
            return kAnswerOk;
    }
}

// A filter as the file dialog takes it. "*.*" means every file, also one without a dot.
QString NameFilter(const std::pair<std::string, std::string>& filter) {
    const QString description = ShownText(filter.first);
    QString pattern = ShownText(filter.second);
    // Qt matches "*.*" literally, so names without a dot would be missing. The pair "All files"
    // and "*.*" becomes "All files (*)".
    if (pattern == QStringLiteral("*.*")) {
        pattern = QStringLiteral("*");
    }
    // A description that already ends with its pattern, such as "Settings (*.ini)", is not given
    // it twice.
    if (description.endsWith(QStringLiteral("(") + pattern + QStringLiteral(")"))) {
        return description;
    }
    return description + QStringLiteral(" (") + pattern + QStringLiteral(")");
}

}  // namespace

// The CRs are replaced one for one after decoding. ShowNotes in the sync model relies on this when
// it joins its notes with CR.
QString ShownText(std::string_view bytes) {
    QString text = QString::fromStdString(DisplayText(bytes));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QtUserInterface::QtUserInterface(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {}

QtUserInterface::~QtUserInterface() = default;

int16_t QtUserInterface::messageBox(std::string_view prompt, Buttons buttons,
                                    DefaultButton defaultButton, std::string_view title) {
    const auto [first, second] = ButtonsOf(buttons);
    QMessageBox box(QMessageBox::NoIcon, ShownText(title), ShownText(prompt), first | second,
                    QApplication::activeWindow());
    // By default Qt guesses the format, and a prompt that looks like markup would be drawn as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Second counts only where there is a second button; for OK alone the default stays OK.
    box.setDefaultButton(
        defaultButton == DefaultButton::Second && second != QMessageBox::NoButton ? second : first);
    if (second == QMessageBox::Cancel) {
        box.setEscapeButton(QMessageBox::Cancel);
    }
    return AnswerCode(box.exec());
}

bool QtUserInterface::show(bool open) {
    // Made once and kept for later dialogs, always hidden.
    if (!form2_) {
        form2_ = std::make_unique<QWidget>();
        form2_->setObjectName(QStringLiteral("Form2"));
        form2_->setWindowTitle(QStringLiteral("Form2"));
        form2_->hide();
    }
    const QString proposed = QFile::decodeName(QByteArray::fromStdString(dialog_.FileName));
    QFileDialog dialog(form2_.get(), ShownText(dialog_.DialogTitle));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setWindowModality(Qt::ApplicationModal);
    QStringList filters;
    for (const auto& filter : dialog_.Filter) {
        filters << NameFilter(filter);
    }
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // ExistingFile makes the dialog refuse a name that does not exist. The flag has no effect on
    // saving, where a new name is normal.
    dialog.setFileMode(open && (dialog_.Flags & kFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                                     : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the file check asks when it must
    if (!proposed.isEmpty()) {
        // A relative name is resolved against the current folder. With no name proposed, Qt picks
        // the folder to start in.
        dialog.setDirectory(QFileInfo(proposed).absolutePath());
        dialog.selectFile(QFileInfo(proposed).fileName());
    }
    // A cancel returns before FileName is written, so the caller still finds its own proposal
    // there.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    dialog_.FileName =
        QFile::encodeName(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()))
            .toStdString();
    return true;
}

std::string QtUserInterface::programFolder() const {
    return QFile::encodeName(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()))
        .toStdString();
}

void QtUserInterface::endProgram() {
    if (ended_) {
        return;
    }
    // Set before onEnd_ runs, so that a call to endProgram from inside it returns at once and the
    // files are closed a single time.
    ended_ = true;
    onEnd_();
    // Hiding sends no close event, so the windows' closeEvent handlers do not run. exit only tells
    // the event loop to return; control still comes back to the caller.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    QCoreApplication::exit(0);
}

}  // namespace mirquet
