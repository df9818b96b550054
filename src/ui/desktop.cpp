#include "ui/desktop.h"

#include <exception>

#include "commands/command_flows.h"
#include "ui/layout.h"

namespace mirquet {
namespace {

// Runs the command and says in the main window what it wrote where. A command that ends before
// its conversion (the same file twice, Cancel on the warning) leaves ErrorFlag as it found it,
// so it starts at 1: only a conversion that ran to its end, whose file check set it to 0 on the
// way, leaves it at 0.
void RunGuarded(Session& session, const ButtonAction& pressed, DesktopWindows& windows) {
    windows.commandStarts();
    windows.showOutcome({});
    session.state.ErrorFlag = 1;
    try {
        (pressed.action == Action::NumToSep ? NumToSep : SepToNum)(session);
    } catch (const std::exception& error) {
        session.state.ErrorFlag = 1;
        windows.showInternalError(std::string("The command stopped on an internal error:\n") +
                                  error.what());
    }
    if (session.state.ErrorFlag == 0) {
        windows.showOutcome(OutcomeLine(session.state, pressed.action));
    }
    windows.commandEnded(pressed.button);
}

}  // namespace

void Press(Session& session, const ButtonAction& pressed, DesktopWindows& windows) {
    switch (pressed.action) {
        case Action::NumToSep:
        case Action::SepToNum:
            RunGuarded(session, pressed, windows);
            break;
        case Action::Synchronise:
            windows.showSync();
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

std::string OutcomeLine(const WorkState& state, Action action) {
    return action == Action::NumToSep
               ? "Written: " + state.SeparatedPath + " (formatted for comparison)"
               : "Written: " + state.NumberedPath + " (INI format restored)";
}

}  // namespace mirquet
