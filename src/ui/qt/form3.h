// The help window: how to keep the versions of a Wincmd.ini file apart. OK brings the main
// window back.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace mirquet {

class Form3 final : public QWidget {
    Q_OBJECT

  public:
    // A window of its own, owned by mainWindow, which is shown again when the help is closed.
    explicit Form3(QWidget& mainWindow);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void backToMainWindow();

    QWidget& mainWindow_;
    QPushButton* cancelButton_;
};

}  // namespace mirquet
