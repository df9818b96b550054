// The main window: its buttons start the two commands, show the help and end the program.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "document/session.h"

namespace mirquet {

class Form3;

class Form1 final : public QWidget {
    Q_OBJECT

  public:
    explicit Form1(Session& session);

    // The help window, owned by this one; null until Help is first clicked.
    Form3* form3() const { return form3_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void runCommand(void (*command)(Session&));
    void showHelp();
    void endProgram();

    Session& session_;
    QLabel* label3_;
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command4_;
    QPushButton* command3_;
    Form3* form3_ = nullptr;
};

}  // namespace mirquet
