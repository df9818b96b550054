/*
 * Turns clicks and typing into calls on the model, then redraws the window from what the model
 * holds. Before a step that uses the paths, takeFields copies the fields into the model;
 * showFields copies them back after a file was picked. showConflicts rebuilds the rows and ends in
 * showChoices, which refreshes the Keep column, the buttons and the status line. A row's number is
 * the conflict's index in the model, so the rows are rebuilt when the prepared sync changes.
 */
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

// A copy's lines as a cell shows them, one under another.
QString CellText(std::string_view lines) {
    // Only the last LF goes, so that the cell has no blank line at its foot: "a\nb\n" is shown as
    // "a" over "b".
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

// The inverse of PathShown: the model holds paths with forward slashes once they were taken from a
// field, whatever separator the platform shows.
std::string PathTyped(const QLineEdit& field) {
    return QDir::fromNativeSeparators(field.text()).toStdString();
}

}  // namespace

Form4::Form4(Session& session, std::string storeFolder, QWidget& mainWindow)
    : QWidget(&mainWindow, Qt::Window), model_(session, std::move(storeFolder)) {
    // This comes first, since the lines below look up the controls by their names in the layout.
    BuildWindow(*this, layout::kForm4);
    setWindowModality(Qt::ApplicationModal);
    cancelButton_ = &ControlOf<QPushButton>(*this, layout::kForm4.cancelButton);

    // The step is captured by value because the connection outlives this constructor. Each of
    // these steps runs inside guarded, so an exception does not travel through Qt's event loop.
    const auto onClick = [this](std::string_view button, auto step) {
        connect(&ControlOf<QPushButton>(*this, button), &QPushButton::clicked, this,
                [this, step] { guarded(step); });
    };
    onClick(layout::kSyncBrowseThis, [this] { browse(SyncCopy::This); });
    onClick(layout::kSyncBrowseOther, [this] { browse(SyncCopy::Other); });
    onClick(layout::kSynchronise, [this] { synchronise(); });
    onClick(layout::kSyncChooseThis, [this] { chooseSelected(SyncChoice::This); });
    onClick(layout::kSyncChooseOther, [this] { chooseSelected(SyncChoice::Other); });
    onClick(layout::kSyncAllThis, [this] { chooseAll(SyncChoice::This); });
    onClick(layout::kSyncAllOther, [this] { chooseAll(SyncChoice::Other); });
    onClick(layout::kSyncApply, [this] { apply(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    for (const std::string_view field : {layout::kSyncThisField, layout::kSyncOtherField}) {
        // textEdited is emitted for the user's typing but not for setText, so showFields does not
        // set this off. A single typed character is enough to drop a prepared sync.
        connect(&ControlOf<QLineEdit>(*this, field), &QLineEdit::textEdited, this, [this] {
            takeFields();
            forgetPreparedSync();
        });
    }
    connect(&ControlOf<QTableWidget>(*this, layout::kConflictList),
            &QTableWidget::itemSelectionChanged, this, &Form4::showChoices);

    // Guarded as well: if the proposal fails, the message is shown and the window still opens with
    // the names found so far.
    guarded([this] { model_.propose(); });
    showFields();
    showConflicts();
    // The first field that waits for a name, else Synchronise.
    if (model_.thisPath.empty()) {
        ControlOf<QLineEdit>(*this, layout::kSyncThisField).setFocus();
    } else if (model_.otherPath.empty()) {
        ControlOf<QLineEdit>(*this, layout::kSyncOtherField).setFocus();
    } else {
        ControlOf<QPushButton>(*this, layout::kSynchronise).setFocus();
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
    // The dialog starts at the path as typed, so the fields are taken first. After a cancel a
    // prepared sync stays. After a choice it is dropped here, because the setText in showFields
    // does not reach the textEdited handler.
    takeFields();
    if (model_.browse(copy)) {
        forgetPreparedSync();
        showFields();
    }
}

void Form4::synchronise() {
    takeFields();
    const bool prepared = model_.synchronise();
    // Shown also when nothing was prepared: the model forgets the former sync before it starts, so
    // the old rows have to go.
    showConflicts();
    if (!prepared) {
        return;
    }
    if (model_.conflicts().empty()) {
        ControlOf<QPushButton>(*this, layout::kSyncApply).setFocus();
    } else {
        ControlOf<QTableWidget>(*this, layout::kConflictList).setFocus();
    }
}

void Form4::chooseSelected(SyncChoice choice) {
    QTableWidget& list = ControlOf<QTableWidget>(*this, layout::kConflictList);
    const int row = list.currentRow();
    if (row < 0) {
        return;
    }
    // With three conflicts, a choice on row 0 selects row 1; on row 2 the selection stays where it
    // is.
    model_.choose(static_cast<std::size_t>(row), choice);
    // On to the next conflict, so that each is settled with one key after the other.
    if (row + 1 < list.rowCount()) {
        list.selectRow(row + 1);
    }
    // Moving the selection has already led here through itemSelectionChanged, but on the last row
    // nothing moves, and the new choice would not be shown without this call. It also enables
    // Apply, which has to happen before the focus can go there.
    showChoices();
    if (model_.canApply()) {
        ControlOf<QPushButton>(*this, layout::kSyncApply).setFocus();
    }
}

void Form4::chooseAll(SyncChoice choice) {
    model_.chooseAll(choice);
    // Before setFocus, because a disabled button does not take the focus and Apply may become
    // enabled only here.
    showChoices();
    ControlOf<QPushButton>(*this, layout::kSyncApply).setFocus();
}

void Form4::apply() {
    // The model uses up the prepared sync whether or not the writing succeeds, so showConflicts
    // empties the list and disables Apply; the focus then goes to Close. Without an outcome no
    // signal is sent, and the status line tells what to do.
    const std::optional<std::string> outcome = model_.apply();
    showConflicts();
    ControlOf<QPushButton>(*this, layout::kSyncClose).setFocus();
    if (outcome) {
        emit applied(ShownText(*outcome));
    }
}

void Form4::forgetPreparedSync() {
    // With nothing prepared the status line is left alone, so the summary of the last Apply stays
    // readable while the user types other names.
    if (!model_.prepared()) {
        return;
    }
    model_.forget();
    showConflicts();
}

void Form4::takeFields() {
    model_.thisPath = PathTyped(ControlOf<QLineEdit>(*this, layout::kSyncThisField));
    model_.otherPath = PathTyped(ControlOf<QLineEdit>(*this, layout::kSyncOtherField));
}

void Form4::showFields() {
    ControlOf<QLineEdit>(*this, layout::kSyncThisField).setText(PathShown(model_.thisPath));
    ControlOf<QLineEdit>(*this, layout::kSyncOtherField).setText(PathShown(model_.otherPath));
}

void Form4::showConflicts() {
    QTableWidget& list = ControlOf<QTableWidget>(*this, layout::kConflictList);
    const std::vector<SyncConflict>& conflicts = model_.conflicts();
    // Without this, a change of selection during the rebuild would call showChoices while rows
    // still lack their Keep item, and item() would give it null.
    const QSignalBlocker quiet(list);  // showChoices below, once the rows are in
    list.clearContents();
    list.setRowCount(static_cast<int>(conflicts.size()));
    for (int row = 0; row < list.rowCount(); ++row) {
        const SyncConflict& conflict = conflicts[static_cast<std::size_t>(row)];
        list.setItem(row, layout::kSectionColumn, Cell(ShownText(conflict.section)));
        list.setItem(row, layout::kThisColumn, Cell(CellText(conflict.thisText)));
        list.setItem(row, layout::kOtherColumn, Cell(CellText(conflict.otherText)));
        // Each row needs this item, though empty: showChoices sets its text without a check for
        // null.
        list.setItem(row, layout::kKeepColumn, Cell({}));
    }
    list.resizeRowsToContents();
    if (list.rowCount() > 0) {
        list.selectRow(0);
    }
    showChoices();
}

void Form4::showChoices() {
    QTableWidget& list = ControlOf<QTableWidget>(*this, layout::kConflictList);
    // All rows are written again, since chooseAll changes them together.
    for (int row = 0; row < list.rowCount(); ++row) {
        list.item(row, layout::kKeepColumn)
            ->setText(Utf8Text(KeepText(model_.choice(static_cast<std::size_t>(row)))));
    }
    // currentRow is -1 when there is no current cell. The model knows nothing of the selection, so
    // the window passes it in.
    const bool selected = list.rowCount() > 0 && list.currentRow() >= 0;
    for (const auto& [button, enabled] : SyncButtonStates(model_, selected)) {
        ControlOf<QPushButton>(*this, button).setEnabled(enabled);
    }
    showStatus();
}

void Form4::showStatus() {
    ControlOf<QLabel>(*this, layout::kSyncStatus).setText(ShownText(model_.status()));
}

// An exception skips the rest of the step, and what the step had already changed in the model
// stays. Only exceptions derived from std::exception are caught.
void Form4::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(),
                              QString::fromLocal8Bit(SyncInternalError(error).c_str()));
    }
}

}  // namespace mirquet
