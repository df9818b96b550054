// A native window built from its layout: a top-level window whose client area and controls are
// placed in twips converted with the window's DPI, in the windows' font, and laid out again when
// the window moves to a monitor of another DPI. Labels are static texts, fields one-line edit
// controls, the conflict list a ListView (win32_conflict_list). Buttons run the actions given for
// their names, fields theirs when their text changes, the list its own when its selection does;
// Esc and closing the window run the cancel button's action; Tab moves between the buttons,
// fields and lists in their order; Enter and Space press the focused button, and no button is
// pressed by Enter when the focus is elsewhere. The controls that take input lie above the
// labels, so that no label covers a button.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ui/layout.h"

namespace mirquet {

class Win32Window {
  public:
    using Action = std::function<void()>;

    // Creates the window, hidden, owned by the owner window where there is one (it then stands
    // above its owner). actions maps the names of controls to what they do.
    Win32Window(const layout::Window& layout, std::map<std::string, Action> actions,
                HWND owner = nullptr);
    ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    HWND handle() const { return window_; }

    // The window's control of the name.
    HWND control(std::string_view name) const;

    // Sets the text of a control (UTF-8).
    void setText(std::string_view name, std::string_view text);

    // The text of a control (UTF-8).
    std::string text(std::string_view name) const;

    void show();
    void hide();

    // Makes the window the active one with the focus on the control; Enter then presses it when
    // it is a button.
    void activate(std::string_view control);

    // A disabled window takes no input: neither clicks nor keys reach its buttons.
    void setEnabled(bool enabled);

    // A disabled control takes no input, and Tab passes it by; one that had the focus hands it to
    // the next control in the tab order first.
    void setEnabled(std::string_view name, bool enabled);

    // Twips to pixels at the window's DPI.
    int pixels(int twips) const { return MulDiv(twips, dpi_, 1440); }

    // Runs the program's message loop until the program ends, passing each window's keys
    // through its dialog navigation (Tab, Esc, Enter).
    static int RunMessageLoop();

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    HWND createControl(const layout::Control& control, int id);
    void makeFonts();
    void placeControls();
    void changeDpi(int dpi, const RECT& suggested);
    void focus(HWND control);
    void run(int id);

    const layout::Window& layout_;
    std::map<std::string, Action> actions_;
    std::map<int, std::string> names_;  // control id -> name
    HWND window_ = nullptr;
    HWND focused_ = nullptr;  // the control that had the focus when the window was last left
    int dpi_;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
};

}  // namespace mirquet
