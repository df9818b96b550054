// mirquet.exe: the desktop program on Windows. Builds the program's state and services and
// shows Form1.
#include <windows.h>

#include "commands/sync.h"
#include "ui/desktop.h"
#include "ui/win32/win32_forms.h"
#include "ui/win32/win32_user_interface.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    mirquet::DesktopProgram<mirquet::Win32UserInterface> program;
    mirquet::Win32Forms forms(program.session, mirquet::SyncStoreFolder(),
                              [&ui = program.ui](HWND owner) { ui.setOwner(owner); });
    forms.showForm1();
    return mirquet::Win32Window::RunMessageLoop();
}
