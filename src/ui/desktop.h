// The desktop program, whichever toolkit draws its windows: the program's state and services,
// the main window's buttons wired to the commands, and the guard that turns an internal error
// of a command into a message. The Qt windows (ui/qt) and the Win32 windows (ui/win32) supply
// only what a toolkit must: the windows, the help window, the message of an internal error, and
// what the main window does when a command starts and ends, and the line that says what a
// command wrote where.
#pragma once

#include <string>
#include <string_view>

#include "commands/program_services.h"
#include "commands/session.h"
#include "document/line_store.h"

namespace mirquet {

// What a button of the main window does.
enum class Action { NumToSep, SepToNum, Synchronise, ShowHelp, EndProgram };

struct ButtonAction {
    std::string_view button;  // the control's name in the layout
    Action action;
};

// The main window's buttons and what each does.
inline constexpr ButtonAction kForm1Buttons[] = {{"Command1", Action::NumToSep},
                                                 {"Command2", Action::SepToNum},
                                                 {"Command5", Action::Synchronise},
                                                 {"Command4", Action::ShowHelp},
                                                 {"Command3", Action::EndProgram}};

// What only the toolkit's main window can do.
class DesktopWindows {
  public:
    virtual ~DesktopWindows() = default;

    virtual void showHelp() = 0;
    // Opens the sync window (layout::kForm4) for the session; the main window takes no input
    // until it is closed, and then has the focus on the button that opened it.
    virtual void showSync() = 0;
    // A fault of the program itself, said plainly in a message box.
    virtual void showInternalError(const std::string& message) = 0;

    // A command asks in dialogs and messages; while it waits for an answer, no button of the
    // main window may start anything. At its end the main window is active again with the focus
    // on the command's button. Neither is needed where the toolkit itself keeps the window so.
    virtual void commandStarts() {}
    virtual void commandEnded(std::string_view /*button*/) {}

    // Shows the text in the main window's outcome label (layout::kOutcomeLabel).
    virtual void showOutcome(const std::string& /*text*/) {}
};

// Does what the button does. A command that stops on an internal error leaves its message with
// the windows, and the program goes on.
void Press(Session& session, const ButtonAction& pressed, DesktopWindows& windows);

// The text of the main window's Label3: the folder prefix and the program's folder.
std::string FolderLabel(const std::string& folder);

// The line that says what a command that ran to its end wrote where: "Written: PATH
// (formatted for comparison)" or "Written: PATH (INI format restored)".
std::string OutcomeLine(const WorkState& state, Action action);

// The desktop program's state and services with the toolkit's user interface, which is built
// with the procedure that closes every file.
template <typename ToolkitInterface>
struct DesktopProgram {
    ProgramServices services;
    ToolkitInterface ui{[this] { CloseAllFiles(services.files); }};
    Session session = services.sessionWith(ui);
};

}  // namespace mirquet
