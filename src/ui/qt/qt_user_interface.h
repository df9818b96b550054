// The desktop's services with Qt: QMessageBox for the message box, QFileDialog for the open and
// save dialogs hosted by the hidden window Form2, the folder of the program file, and ending
// the program.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "commands/user_interface.h"

namespace mirquet {

class QtUserInterface final : public UserInterface {
  public:
    // onEnd closes the program's files when the program ends.
    explicit QtUserInterface(std::function<void()> onEnd);
    ~QtUserInterface() override;

    int16_t messageBox(std::string_view prompt, Buttons buttons, DefaultButton defaultButton,
                       std::string_view title) override;
    CommonDialog& CommonDialog1() override { return dialog_; }
    bool ShowOpen() override { return show(true); }
    bool ShowSave() override { return show(false); }
    std::string programFolder() const override;
    void endProgram() override;

    // The hidden window that hosts the file dialog; null until the first dialog.
    QWidget* form2() const { return form2_.get(); }
    bool ended() const { return ended_; }

  private:
    bool show(bool open);

    std::function<void()> onEnd_;
    CommonDialog dialog_;
    std::unique_ptr<QWidget> form2_;
    bool ended_ = false;
};

// The text as a reader sees it: bytes read as UTF-8 where valid, else as Latin-1; each CR a new
// line.
QString ShownText(std::string_view bytes);

}  // namespace mirquet
