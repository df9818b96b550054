/*
 * Carries out what a main-window button stands for. Press runs the two conversion commands through
 * RunGuarded, which tells the windows when a command starts and ends and turns a standard
 * exception into a message. Help and ending the program are called directly.
 */
#include "ui/desktop.h"

#include <exception>

#include "commands/command_flows.h"
#include "ui/layout.h"

namespace mirquet {
namespace {

void RunGuarded(Session& session, void (*command)(Session&), std::string_view button,
                DesktopWindows& windows) {
    windows.commandStarts();
    try {
        command(session);
    } catch (const std::exception& error) {
        windows.showInternalError(std::string("The command stopped on an internal error:\n") +
                                  error.what());
    }
    // Reached after a caught error too, once its message has been shown, so the start notice is
    // matched in both cases.
    windows.commandEnded(button);
}

}  // namespace

void Press(Session& session, const ButtonAction& pressed, DesktopWindows& windows) {
    switch (pressed.action) {
        case Action::NumToSep:
            RunGuarded(session, NumToSep, pressed.button, windows);
            break;
        case Action::SepToNum:
            RunGuarded(session, SepToNum, pressed.button, windows);
            break;
        case Action::ShowHelp:
            windows.showHelp();
            break;
        case Action::EndProgram:
            session.ui.endProgram();
            break;
    }
}

std::string FolderLabel(const std::string& folder) {
    return std::string(layout::kFolderPrefix) + folder;
}

}  // namespace mirquet
