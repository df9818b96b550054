// mirquet.exe: the desktop program on Windows. Builds the program's state and services and
// shows Form1.
#include <windows.h>

#include "document/line_store.h"
#include "platform/disk_file_system.h"
#include "ui/win32_forms.h"
#include "ui/win32_user_interface.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    mirquet::WorkState state;
    mirquet::DiskFileSystem disk;
    mirquet::TextFiles files(disk);
    mirquet::Win32UserInterface ui([&files] { mirquet::CloseAllFiles(files); });
    const auto collator = mirquet::MakeCollator(mirquet::CollationLocaleName());
    mirquet::Session session{state, files, ui, *collator};

    mirquet::Win32Forms forms(session);
    forms.showForm1();
    return mirquet::Win32Window::RunMessageLoop();
}
