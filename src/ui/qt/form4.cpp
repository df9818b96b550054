#include "ui/qt/form4.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <exception>

#include "ui/layout.h"
#include "ui/qt/controls.h"
#include "ui/qt/qt_user_interface.h"

namespace mirquet {
namespace {

enum Column { kSection, kThisText, kOtherText, kKeep };

// A copy's lines as a cell shows them, one under another.
QString CellText(std::string_view lines) {
    if (!lines.empty() && lines.back() == '\n') {
        lines.remove_suffix(1);
    }
    return ShownText(lines);
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);  // owned by the table it is set in
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    return item;
}

QString PathShown(const std::string& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path));
}

std::string PathTyped(const QLineEdit& field) {
    return QDir::fromNativeSeparators(field.text()).toStdString();
}

}  // namespace

Form4::Form4(Session& session, std::string storeFolder, QWidget& mainWindow)
    : QWidget(&mainWindow, Qt::Window), session_(session), storeFolder_(std::move(storeFolder)) {
    BuildWindow(*this, layout::kForm4);
    setWindowModality(Qt::ApplicationModal);
    cancelButton_ = &ControlOf<QPushButton>(*this, layout::kForm4.cancelButton);

    const auto onClick = [this](const char* button, auto step) {
        connect(&ControlOf<QPushButton>(*this, button), &QPushButton::clicked, this,
                [this, step] { guarded(step); });
    };
    onClick("Command1", [this] { browse(SyncCopy::This); });
    onClick("Command2", [this] { browse(SyncCopy::Other); });
    onClick("Command3", [this] { synchronise(); });
    onClick("Command4", [this] { chooseSelected(SyncChoice::This); });
    onClick("Command5", [this] { chooseSelected(SyncChoice::Other); });
    onClick("Command6", [this] { chooseAll(SyncChoice::This); });
    onClick("Command7", [this] { chooseAll(SyncChoice::Other); });
    onClick("Command8", [this] { apply(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    for (const char* field : {"Text1", "Text2"}) {
        connect(&ControlOf<QLineEdit>(*this, field), &QLineEdit::textEdited, this,
                &Form4::forgetPreparedSync);
    }
    connect(&ControlOf<QTableWidget>(*this, "List1"), &QTableWidget::itemSelectionChanged, this,
            &Form4::showChoices);

    model_.emplace(session_, storeFolder_);
    guarded([this] { model_->propose(); });
    showFields();
    showConflicts();
    // The first field that waits for a name, else Synchronise.
    if (model_->thisPath.empty()) {
        ControlOf<QLineEdit>(*this, "Text1").setFocus();
    } else if (model_->otherPath.empty()) {
        ControlOf<QLineEdit>(*this, "Text2").setFocus();
    } else {
        ControlOf<QPushButton>(*this, "Command3").setFocus();
    }
}

void Form4::keyPressEvent(QKeyEvent* event) {
    if (!PressOnEscape(*event, *cancelButton_)) {
        QWidget::keyPressEvent(event);
    }
}

void Form4::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

void Form4::browse(SyncCopy copy) {
    takeFields();
    if (model_->browse(copy)) {
        forgetPreparedSync();
        showFields();
    }
}

void Form4::synchronise() {
    takeFields();
    const bool prepared = model_->synchronise();
    showConflicts();
    if (!prepared) {
        return;
    }
    if (model_->conflicts().empty()) {
        ControlOf<QPushButton>(*this, "Command8").setFocus();
    } else {
        ControlOf<QTableWidget>(*this, "List1").setFocus();
    }
}

void Form4::chooseSelected(SyncChoice choice) {
    QTableWidget& list = ControlOf<QTableWidget>(*this, "List1");
    const int row = list.currentRow();
    if (row < 0) {
        return;
    }
    model_->choose(static_cast<std::size_t>(row), choice);
    // On to the next conflict, so that each is settled with one key after the other.
    if (row + 1 < list.rowCount()) {
        list.selectRow(row + 1);
    }
    showChoices();
    if (model_->canApply()) {
        ControlOf<QPushButton>(*this, "Command8").setFocus();
    }
}

void Form4::chooseAll(SyncChoice choice) {
    model_->chooseAll(choice);
    showChoices();
    ControlOf<QPushButton>(*this, "Command8").setFocus();
}

void Form4::apply() {
    const std::optional<std::string> outcome = model_->apply();
    showConflicts();
    ControlOf<QPushButton>(*this, "Command9").setFocus();
    if (outcome) {
        emit applied(ShownText(*outcome));
    }
}

void Form4::forgetPreparedSync() {
    if (model_->conflicts().empty() && !model_->canApply()) {
        return;  // nothing prepared
    }
    model_.emplace(session_, storeFolder_);
    takeFields();
    showConflicts();
}

void Form4::takeFields() {
    model_->thisPath = PathTyped(ControlOf<QLineEdit>(*this, "Text1"));
    model_->otherPath = PathTyped(ControlOf<QLineEdit>(*this, "Text2"));
}

void Form4::showFields() {
    ControlOf<QLineEdit>(*this, "Text1").setText(PathShown(model_->thisPath));
    ControlOf<QLineEdit>(*this, "Text2").setText(PathShown(model_->otherPath));
}

void Form4::showConflicts() {
    QTableWidget& list = ControlOf<QTableWidget>(*this, "List1");
    const std::vector<SyncConflict>& conflicts = model_->conflicts();
    const QSignalBlocker quiet(list);  // showChoices below, once the rows are in
    list.clearContents();
    list.setRowCount(static_cast<int>(conflicts.size()));
    for (int row = 0; row < list.rowCount(); ++row) {
        const SyncConflict& conflict = conflicts[static_cast<std::size_t>(row)];
        list.setItem(row, kSection, Cell(ShownText(conflict.section)));
        list.setItem(row, kThisText, Cell(CellText(conflict.thisText)));
        list.setItem(row, kOtherText, Cell(CellText(conflict.otherText)));
        list.setItem(row, kKeep, Cell({}));
    }
    list.resizeRowsToContents();
    if (list.rowCount() > 0) {
        list.selectRow(0);
    }
    showChoices();
}

void Form4::showChoices() {
    QTableWidget& list = ControlOf<QTableWidget>(*this, "List1");
    for (int row = 0; row < list.rowCount(); ++row) {
        const std::string_view keep = KeepText(model_->choice(static_cast<std::size_t>(row)));
        list.item(row, kKeep)
            ->setText(QString::fromUtf8(keep.data(), static_cast<int>(keep.size())));
    }
    const bool any = list.rowCount() > 0;
    const bool selected = any && list.currentRow() >= 0;
    for (const auto& [button, enabled] :
         {std::pair{"Command4", selected}, std::pair{"Command5", selected},
          std::pair{"Command6", any}, std::pair{"Command7", any},
          std::pair{"Command8", model_->canApply()}}) {
        ControlOf<QPushButton>(*this, button).setEnabled(enabled);
    }
    showStatus();
}

void Form4::showStatus() {
    ControlOf<QLabel>(*this, "Label3").setText(ShownText(model_->status()));
}

void Form4::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("The sync stopped on an internal error:\n") +
                                  QString::fromLocal8Bit(error.what()));
    }
}

}  // namespace mirquet
