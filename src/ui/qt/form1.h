// The main window: its buttons start the two commands, open the sync window, show the help and
// end the program.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "commands/session.h"
#include "ui/desktop.h"

namespace mirquet {

class Form3;
class Form4;

class Form1 final : public QWidget, private DesktopWindows {
    Q_OBJECT

  public:
    // syncStoreFolder keeps the bases of the pairs that the sync window synchronises.
    Form1(Session& session, std::string syncStoreFolder);
    ~Form1() override;

    // The help window, owned by this one; null until Help is first clicked.
    Form3* form3() const { return form3_; }
    // The sync window, made anew each time Synchronise is clicked; null until then.
    Form4* form4() const { return form4_.get(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void showHelp() override;
    void showSync() override;
    void commandEnded(std::string_view button) override;
    void showOutcome(const std::string& text) override;
    void showInternalError(const std::string& message) override;

    Session& session_;
    std::string syncStoreFolder_;
    QPushButton* cancelButton_;
    Form3* form3_ = nullptr;
    std::unique_ptr<Form4> form4_;
};

}  // namespace mirquet
