#include "ui/win32/win32_window.h"

#include <utility>
#include <vector>

#include "platform/text/windows_text.h"
#include "ui/win32/win32_conflict_list.h"

namespace mirquet {
namespace {

constexpr wchar_t kClassName[] = L"MirquetWindow";
constexpr int kFirstControlId = 100;  // above IDOK and IDCANCEL, which Enter and Esc send
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

void RegisterWindowClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window once it exists
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), L"MIRQUET");
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// The first of the windows' font families that the system has, at the windows' size in pixels
// at the DPI.
HFONT MakeFont(bool bold, int dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(static_cast<int>(layout::kFontPoints * 10), dpi, 720);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    for (const std::string_view family : layout::kFontFamilies) {
        const std::wstring name = Widen(family);
        wcsncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
        HDC screen = GetDC(nullptr);
        bool found = false;
        EnumFontFamiliesExW(
            screen, &font,
            [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM flag) -> int {
                *reinterpret_cast<bool*>(flag) = true;
                return 0;
            },
            reinterpret_cast<LPARAM>(&found), 0);
        ReleaseDC(nullptr, screen);
        if (found) {
            break;
        }
    }
    return CreateFontIndirectW(&font);
}

// A label, a button or a field as the window's control of the id, without its place.
HWND CreateSimpleControl(HWND window, const layout::Control& control, int id) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD extendedStyle = 0;
    const wchar_t* controlClass = L"STATIC";
    switch (control.kind) {
        case layout::Kind::Button:
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            controlClass = L"BUTTON";
            break;
        case layout::Kind::Field:
            style |= WS_TABSTOP | ES_AUTOHSCROLL;
            extendedStyle = WS_EX_CLIENTEDGE;
            controlClass = L"EDIT";
            break;
        case layout::Kind::Label:
        case layout::Kind::ConflictList:  // made by CreateConflictList
            style |= SS_LEFT | SS_NOPREFIX;
            break;
    }
    return CreateWindowExW(extendedStyle, controlClass, Widen(control.text).c_str(), style, 0, 0, 0,
                           0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

Win32Window::Win32Window(const layout::Window& layout, std::map<std::string, Action> actions,
                         HWND owner)
    : layout_(layout), actions_(std::move(actions)), dpi_(ScreenDpi()) {
    RegisterWindowClass();
    RECT frame{0, 0, pixels(layout.width), pixels(layout.height)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_CONTROLPARENT);
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, Widen(layout.title).c_str(), kStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                              frame.bottom - frame.top, owner, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    // Controls made first lie highest. As on a form of the original program, the buttons lie
    // above the labels, which the twips let overlap a button's edge by a pixel, and a later label
    // above an earlier one; the buttons, fields and lists are made in their tab order.
    std::vector<std::pair<const layout::Control*, int>> inTabOrder;
    std::vector<std::pair<const layout::Control*, int>> labels;
    int id = kFirstControlId;
    for (const layout::Control& control : layout.controls) {
        const int controlId = control.name == layout.cancelButton ? IDCANCEL : id++;
        (control.kind == layout::Kind::Label ? labels : inTabOrder)
            .emplace_back(&control, controlId);
    }
    for (const auto& [control, controlId] : inTabOrder) {
        createControl(*control, controlId);
    }
    for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
        createControl(*label->first, label->second);
    }
    makeFonts();
    placeControls();
}

HWND Win32Window::createControl(const layout::Control& control, int id) {
    names_[id] = std::string(control.name);
    return control.kind == layout::Kind::ConflictList ? CreateConflictList(window_, id)
                                                      : CreateSimpleControl(window_, control, id);
}

// The fonts at the window's DPI; the old ones go once no control uses them.
void Win32Window::makeFonts() {
    HFONT oldFont = font_;
    HFONT oldBoldFont = boldFont_;
    font_ = MakeFont(false, dpi_);
    boldFont_ = MakeFont(true, dpi_);
    for (const layout::Control& control : layout_.controls) {
        SendMessageW(this->control(control.name), WM_SETFONT,
                     reinterpret_cast<WPARAM>(control.bold ? boldFont_ : font_), TRUE);
    }
    DeleteObject(oldFont);
    DeleteObject(oldBoldFont);
}

void Win32Window::placeControls() {
    for (const layout::Control& control : layout_.controls) {
        const HWND handle = this->control(control.name);
        SetWindowPos(handle, nullptr, pixels(control.place.left), pixels(control.place.top),
                     pixels(control.place.width), pixels(control.place.height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (control.kind == layout::Kind::ConflictList) {
            PlaceConflictColumns(handle, control.place.width, dpi_);
        }
    }
}

// The window has moved to a monitor of another DPI: the place the system suggests, the
// controls and the fonts at the new DPI, and every control drawn again.
void Win32Window::changeDpi(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    makeFonts();
    placeControls();
    // Moved and resized controls keep their old pixels where nothing else paints over them.
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

Win32Window::~Win32Window() {
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    DeleteObject(font_);
    DeleteObject(boldFont_);
}

HWND Win32Window::control(std::string_view name) const {
    for (const auto& [id, controlName] : names_) {
        if (controlName == name) {
            return GetDlgItem(window_, id);
        }
    }
    return nullptr;
}

void Win32Window::setText(std::string_view name, std::string_view text) {
    SetWindowTextW(control(name), Widen(text).c_str());
}

std::string Win32Window::text(std::string_view name) const {
    const HWND handle = control(name);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void Win32Window::show() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
}

void Win32Window::hide() {
    ShowWindow(window_, SW_HIDE);
}

void Win32Window::activate(std::string_view control) {
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    focus(this->control(control));
}

void Win32Window::setEnabled(bool enabled) {
    EnableWindow(window_, enabled ? TRUE : FALSE);
}

void Win32Window::setEnabled(std::string_view name, bool enabled) {
    const HWND handle = control(name);
    const HWND next = enabled ? nullptr : GetNextDlgTabItem(window_, handle, FALSE);
    if (next != nullptr && next != handle) {
        if (GetFocus() == handle) {
            focus(next);
        } else if (focused_ == handle) {
            focused_ = next;  // where the focus goes back to when the window is active again
        }
    }
    EnableWindow(handle, enabled ? TRUE : FALSE);
}

// The focused button is the one that Enter presses, as in a dialog box; Tab moves both together
// through the dialog navigation. With the focus on a field or a list, no button is.
void Win32Window::focus(HWND control) {
    for (const layout::Control& each : layout_.controls) {
        if (each.kind == layout::Kind::Button) {
            const HWND child = this->control(each.name);
            SendMessageW(child, BM_SETSTYLE, child == control ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                         TRUE);
        }
    }
    focused_ = control;
    SetFocus(control);
}

void Win32Window::run(int id) {
    const auto name = names_.find(id);
    if (name == names_.end()) {
        return;  // IDOK from Enter: no button answers it
    }
    const auto action = actions_.find(name->second);
    if (action != actions_.end() && action->second) {
        action->second();
    }
}

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
        switch (message) {
            case WM_COMMAND:
                // A button pressed (or Enter and Esc, as IDOK and IDCANCEL), a field's text
                // changed.
                if (HIWORD(w) == BN_CLICKED || HIWORD(w) == EN_CHANGE) {
                    self->run(LOWORD(w));
                    return 0;
                }
                break;
            case WM_NOTIFY:
                if (SelectionChanged(*reinterpret_cast<const NMHDR*>(l))) {
                    self->run(static_cast<int>(reinterpret_cast<const NMHDR*>(l)->idFrom));
                }
                break;
            case WM_CLOSE:
                self->run(IDCANCEL);  // closing the window acts as its cancel button
                return 0;
            case WM_ACTIVATE:
                // Leaving the window, remember its focused button; coming back, focus it again.
                if (LOWORD(w) == WA_INACTIVE && IsChild(window, GetFocus())) {
                    self->focused_ = GetFocus();
                }
                break;
            case WM_SETFOCUS:
                if (self->focused_ != nullptr && IsWindowEnabled(window)) {
                    self->focus(self->focused_);
                    return 0;
                }
                break;
            case WM_DPICHANGED:
                self->changeDpi(LOWORD(w), *reinterpret_cast<const RECT*>(l));
                return 0;
            default:
                break;
        }
    }
    return DefWindowProcW(window, message, w, l);
}

int Win32Window::RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        HWND top = GetAncestor(message.hwnd, GA_ROOT);
        if (top != nullptr && IsDialogMessageW(top, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace mirquet
