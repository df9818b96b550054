#include "ui/win32/win32_user_interface.h"

#include <commdlg.h>

#include <algorithm>
#include <string_view>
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

// The widest line of a message box's text, in pixels: three quarters of the screen, which
// leaves the box its icon, margins and frame.
int WidestLine() {
    return GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
}

// The number of characters at the line's start that fit into the width in the font of the
// device context; at least one, and never half of a surrogate pair.
std::size_t CharactersThatFit(HDC dc, std::wstring_view line, int width) {
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, line.data(), static_cast<int>(line.size()), width, &fit, nullptr,
                          &size);
    auto count = static_cast<std::size_t>(std::max(fit, 1));
    if (count < line.size() && IS_LOW_SURROGATE(line[count]) && count > 1) {
        --count;
    }
    return count;
}

// The line broken into lines no wider than the width, each CR LF ended but the last: at the last
// space that fits, else after the last character that fits, as a word too long for the screen
// (a path, a command line) would otherwise widen the box past it.
std::wstring Wrapped(HDC dc, std::wstring_view line, int width) {
    std::wstring text;
    while (true) {
        const std::size_t fit = CharactersThatFit(dc, line, width);
        if (fit >= line.size()) {
            return text + std::wstring(line);
        }
        const std::size_t space = line.substr(0, fit + 1).find_last_of(L' ');
        const bool atSpace = space != std::wstring_view::npos && space > 0;
        const std::size_t end = atSpace ? space : fit;
        text += line.substr(0, end);
        text += L"\r\n";
        line.remove_prefix(atSpace ? end + 1 : end);
    }
}

// A text for a message box: each CR, which the program's messages break lines with, as CR LF,
// and each line wrapped at the screen's width in the font of message boxes. The text itself is
// unchanged; only its display is broken into lines.
std::wstring MessageText(std::string_view bytes) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    const std::wstring wide = WidenForDisplay(bytes);
    std::wstring text;
    for (std::size_t start = 0; start <= wide.size();) {
        const std::size_t end = std::min(wide.find(L'\r', start), wide.size());
        text += Wrapped(dc, std::wstring_view(wide).substr(start, end - start), WidestLine());
        if (end < wide.size()) {
            text += L"\r\n";
        }
        start = end + 1;
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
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
    // The answers IDOK, IDCANCEL, IDYES and IDNO are the program's own answer codes. A Yes/No
    // box has no close button on Windows, but where Esc or closing still ends it (Wine answers
    // Cancel) the answer is No: only Yes goes on.
    const int answer =
        MessageBoxW(owner_, MessageText(prompt).c_str(), WidenForDisplay(title).c_str(), type);
    if (buttons == Buttons::YesNo && answer != IDYES) {
        return kAnswerNo;
    }
    return static_cast<int16_t>(answer);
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
