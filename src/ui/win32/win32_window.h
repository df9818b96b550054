// A native window built from its layout: a top-level window whose client area and controls are
// placed in twips converted with the screen's DPI, in the windows' font. Buttons run the
// actions given for their names; Esc and closing the window run the cancel button's action;
// Tab moves between the buttons in their order; Enter presses none.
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

    // Creates the window, hidden. actions maps button names to what they do.
    Win32Window(const layout::Window& layout, std::map<std::string, Action> actions);
    ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    HWND handle() const { return window_; }

    // The window's control of the name.
    HWND control(std::string_view name) const;

    // Sets the text of a control (UTF-8).
    void setText(std::string_view name, std::string_view text);

    void show();
    void hide();

    // Twips to pixels at the screen's DPI.
    static int ToPixels(int twips);

    // Runs the program's message loop until the program ends, passing each window's keys
    // through its dialog navigation (Tab, Esc).
    static int RunMessageLoop();

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    void press(int id);

    const layout::Window& layout_;
    std::map<std::string, Action> actions_;
    std::map<int, std::string> names_;  // control id -> name
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
};

}  // namespace mirquet
