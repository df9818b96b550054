// The services of the desktop that the commands call: the message box, the file dialogs, the
// program's folder and ending the program. The windows supply the real ones, the command-line
// tool its own, and the tests a scripted fake.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/message_service.h"

namespace mirquet {

// The chosen file must exist (open dialog).
inline constexpr int32_t kFileMustExist = 4096;

// The properties of the one file dialog instance, which keeps them from one display to the next.
struct CommonDialog {
    bool CancelError = false;
    std::string DialogTitle;
    std::string FileName;  // proposed full path before a display, chosen full path after it
    std::vector<std::pair<std::string, std::string>> Filter;  // description, pattern
    int32_t Flags = 0;
};

class UserInterface : public MessageService {
  public:
    virtual CommonDialog& CommonDialog1() = 0;

    // Shows the open or save dialog with the properties of CommonDialog1. Returns false when the
    // user cancelled or the dialog failed; with CancelError set, the caller treats that as an
    // error.
    virtual bool ShowOpen() = 0;
    virtual bool ShowSave() = 0;

    // The folder that holds the program file, without a trailing separator.
    virtual std::string programFolder() const = 0;

    // Closes every file and window and ends the program; the caller returns at once.
    virtual void endProgram() = 0;
};

}  // namespace mirquet
