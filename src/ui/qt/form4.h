// The sync window (layout::kForm4): the two copies with their Browse buttons, Synchronise, the
// conflicts side by side with the choice for each, and Apply. It only shows what the model
// (ui/sync_window) holds and passes on what the user does.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "commands/session.h"
#include "ui/sync_window.h"

namespace mirquet {

class Form4 final : public QWidget {
    Q_OBJECT

  public:
    // A window of its own, owned by mainWindow, which takes no input while this one is open; the
    // fields show the copies that the model proposes. storeFolder keeps the pairs' bases.
    Form4(Session& session, std::string storeFolder, QWidget& mainWindow);

  signals:
    // Apply wrote both copies: the line that says what changed in each.
    void applied(const QString& outcome);
    // The window was closed (Close, Esc or its title bar).
    void closed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void browse(SyncCopy copy);
    void synchronise();
    void chooseSelected(SyncChoice choice);
    void chooseAll(SyncChoice choice);
    void apply();

    // A copy named anew after Synchronise: the prepared sync was for the copies named before.
    void forgetPreparedSync();
    void takeFields();
    void showFields();
    void showConflicts();
    void showChoices();
    void showStatus();
    // Runs a step of the user's; an internal error is said in a message box and the window goes
    // on.
    void guarded(const std::function<void()>& step);

    SyncWindowModel model_;
    QPushButton* cancelButton_;
};

}  // namespace mirquet
