// The main window: its buttons start the two commands, show the help and end the program.
#pragma once

#include <QPushButton>
#include <QWidget>

#include "commands/session.h"
#include "ui/desktop.h"

namespace mirquet {

class Form3;

class Form1 final : public QWidget, private DesktopWindows {
    Q_OBJECT

  public:
    explicit Form1(Session& session);

    // The help window, owned by this one; null until Help is first clicked.
    Form3* form3() const { return form3_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void showHelp() override;
    void commandEnded(std::string_view button) override;
    void showOutcome(const std::string& text) override;
    void showInternalError(const std::string& message) override;

    Session& session_;
    QPushButton* cancelButton_;
    Form3* form3_ = nullptr;
};

}  // namespace mirquet
