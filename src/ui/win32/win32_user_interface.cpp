#include "ui/win32/win32_user_interface.h"

#include <commdlg.h>

#include <vector>

#include "platform/text/windows_text.h"

namespace mirquet {
namespace {

constexpr DWORD kPathCapacity = 32768;

UINT ButtonSet(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel:
            return MB_OKCANCEL;
        case Buttons::YesNo:
            return MB_YESNO;
        case Buttons::Ok:
            break;
    }
    return MB_OK;
}

// A text for a message box: each CR, which the program's messages break lines with, as CR LF.
std::wstring MessageText(std::string_view bytes) {
    std::wstring text;
    for (const wchar_t c : WidenForDisplay(bytes)) {
        text += c;
        if (c == L'\r') {
            text += L'\n';
        }
    }
    return text;
}

// The filters as the common dialog takes them: description and pattern, each ended by a NUL,
// and a NUL at the end.
std::wstring FilterText(const std::vector<std::pair<std::string, std::string>>& filters) {
    std::wstring text;
    for (const auto& [description, pattern] : filters) {
        text += WidenForDisplay(description);
        text += L'\0';
        text += WidenForDisplay(pattern);
        text += L'\0';
    }
    text += L'\0';
    return text;
}

}  // namespace

Win32UserInterface::Win32UserInterface(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {}

int16_t Win32UserInterface::messageBox(std::string_view prompt, Buttons buttons,
                                       DefaultButton defaultButton, std::string_view title) {
    const UINT type =
        ButtonSet(buttons) | MB_TASKMODAL | MB_SETFOREGROUND |
        (defaultButton == DefaultButton::Second && buttons != Buttons::Ok ? MB_DEFBUTTON2
                                                                          : MB_DEFBUTTON1);
    // The answers IDOK, IDCANCEL, IDYES and IDNO are the program's own answer codes.
    return static_cast<int16_t>(
        MessageBoxW(owner_, MessageText(prompt).c_str(), MessageText(title).c_str(), type));
}

bool Win32UserInterface::show(bool open) {
    std::wstring path = Widen(dialog_.FileName);
    path.resize(kPathCapacity, L'\0');
    const std::wstring filter = FilterText(dialog_.Filter);
    const std::wstring title = Widen(dialog_.DialogTitle);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCapacity;
    dialog.lpstrTitle = title.c_str();
    // The program's flag for a file that must exist is the dialog's own (4096). The save dialog
    // still carries it from the open dialog, and takes the name of a new file all the same.
    const DWORD flags = static_cast<DWORD>(dialog_.Flags);
    dialog.Flags = (open ? flags | OFN_PATHMUSTEXIST : flags & ~DWORD{OFN_FILEMUSTEXIST}) |
                   OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    const BOOL chosen = open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    if (chosen == 0) {
        return false;
    }
    dialog_.FileName = Narrow(path.c_str());
    return true;
}

std::string Win32UserInterface::programFolder() const {
    std::wstring path(kPathCapacity, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), kPathCapacity);
    path.resize(length);
    return Narrow(path.substr(0, path.find_last_of(L"\\/")));
}

void Win32UserInterface::endProgram() {
    if (ended_) {
        return;
    }
    ended_ = true;
    onEnd_();
    PostQuitMessage(0);
}

}  // namespace mirquet
