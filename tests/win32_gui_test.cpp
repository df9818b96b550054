// The Win32 windows and services under Wine (Windows only): layout in twips and again at another
// DPI, buttons above labels, tab order, Help, OK, Cancel, Esc and closing, Enter and Space, both
// commands from their buttons and the focus after them, the main window kept from input while a
// command's dialog or message is up, the sync window over the main window and two copies on disk
// synchronised in it, and the real message box and file dialog answered by finding them and
// pressing their buttons.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "commands/program_services.h"
#include "platform/text/windows_text.h"
#include "support/edited_copies.h"
#include "support/temp_folder.h"
#include "testing/test_session.h"
#include "ui/layout.h"
#include "ui/win32/win32_conflict_list.h"
#include "ui/win32/win32_forms.h"
#include "ui/win32/win32_user_interface.h"

namespace mirquet {

using testing::CrLf;
using testing::TestSession;

std::string TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

// The control's place in its window's client area.
RECT PlaceOf(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void ExpectLaidOut(Win32Window& window, const layout::Window& layout) {
    EXPECT_EQ(TextOf(window.handle()), layout.title);
    RECT client{};
    GetClientRect(window.handle(), &client);
    EXPECT_EQ(client.right, window.pixels(layout.width));
    EXPECT_EQ(client.bottom, window.pixels(layout.height));
    for (const layout::Control& control : layout.controls) {
        SCOPED_TRACE(std::string(control.name));
        HWND handle = window.control(control.name);
        ASSERT_NE(handle, nullptr);
        const RECT place = PlaceOf(handle);
        EXPECT_EQ(place.left, window.pixels(control.place.left));
        EXPECT_EQ(place.top, window.pixels(control.place.top));
        EXPECT_EQ(place.right - place.left, window.pixels(control.place.width));
        EXPECT_EQ(place.bottom - place.top, window.pixels(control.place.height));
    }
}

// The names of the buttons that Tab reaches from the first, in order.
std::vector<std::string> TabOrder(Win32Window& window, const std::vector<std::string>& names) {
    std::vector<std::string> order;
    HWND first = window.control(names.front());
    HWND control = first;
    do {
        for (const std::string& name : names) {
            if (window.control(name) == control) {
                order.push_back(name);
            }
        }
        control = GetNextDlgTabItem(window.handle(), control, FALSE);
    } while (control != nullptr && control != first && order.size() <= names.size());
    return order;
}

void Click(Win32Window& window, std::string_view button) {
    SendMessageW(window.control(button), BM_CLICK, 0, 0);
}

// Sends a key, down and up, through the window's dialog navigation to the focused control, as
// the message loop does.
void PressKey(Win32Window& window, WPARAM key) {
    for (const UINT message : {UINT{WM_KEYDOWN}, UINT{WM_KEYUP}}) {
        MSG keyMessage{
            GetFocus() != nullptr ? GetFocus() : window.handle(), message, key, 0, 0, {}};
        IsDialogMessageW(window.handle(), &keyMessage);
    }
}

// The font height a control is drawn with, in pixels.
LONG FontHeight(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font.lfHeight;
}

// The text of a cell of a ListView.
std::string CellText(HWND list, int row, int column) {
    std::wstring text(1024, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    text.resize(static_cast<std::size_t>(SendMessageW(
        list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item))));
    return Narrow(text);
}

// The rows of a ListView, each as its cells' texts.
using Table = std::vector<std::vector<std::string>>;
Table Rows(HWND list) {
    Table rows;
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (std::size_t column = 0; column < std::size(layout::kConflictColumns); ++column) {
            cells.push_back(CellText(list, row, static_cast<int>(column)));
        }
    }
    return rows;
}

bool Enabled(Win32Window& window, std::string_view control) {
    return IsWindowEnabled(window.control(control)) != FALSE;
}

class Win32Windows : public ::testing::Test {
  protected:
    TestSession t;
    Win32Forms forms{t.session, "C:\\Mirquet\\sync"};
};

TEST_F(Win32Windows, MainWindowIsLaidOutInTwips) {
    forms.showForm1();
    ExpectLaidOut(forms.form1(), layout::kForm1);
    EXPECT_EQ(TextOf(forms.form1().control("Label3")), "Exe folder:  /opt/mirquet");
    EXPECT_EQ(TextOf(forms.form1().control("Command1")), "Format Wincmd.ini for comparison");
    EXPECT_EQ(TextOf(forms.form1().control("Command5")), "Synchronise two copies");
    EXPECT_EQ(TextOf(forms.form1().control("Label6")),
              layout::ControlNamed(layout::kForm1, "Label6").text);
    const std::vector<std::string> buttons{"Command1", "Command2", "Command5", "Command4",
                                           "Command3"};
    EXPECT_EQ(TabOrder(forms.form1(), buttons), buttons);
    EXPECT_EQ(GetFocus(), forms.form1().control("Command1"));
}

// Where two controls overlap, the one that shows: a button above a label, as the twips let
// Label1 overlap the bottom edge of Command1 by a pixel (and Label6 that of Command5), and a later
// label above an earlier one.
int ExpectOverlapsShowTheRightControl(Win32Window& window, const layout::Window& layout) {
    int overlaps = 0;
    for (std::size_t first = 0; first < layout.controls.size(); ++first) {
        for (std::size_t second = first + 1; second < layout.controls.size(); ++second) {
            const layout::Control& earlier = layout.controls[first];
            const layout::Control& later = layout.controls[second];
            RECT both{};
            const RECT earlierPlace = PlaceOf(window.control(earlier.name));
            const RECT laterPlace = PlaceOf(window.control(later.name));
            if (!IntersectRect(&both, &earlierPlace, &laterPlace)) {
                continue;
            }
            SCOPED_TRACE(std::string(earlier.name) + " and " + std::string(later.name));
            ++overlaps;
            const layout::Control& above =
                earlier.kind != layout::Kind::Label && later.kind == layout::Kind::Label ? earlier
                                                                                         : later;
            const POINT inBoth{both.left + (both.right - both.left) / 2, both.top};
            EXPECT_EQ(ChildWindowFromPointEx(window.handle(), inBoth, CWP_SKIPINVISIBLE),
                      window.control(above.name));
            for (const layout::Control* control : {&earlier, &later}) {
                EXPECT_NE(
                    GetWindowLongW(window.control(control->name), GWL_STYLE) & WS_CLIPSIBLINGS, 0)
                    << "the lower control paints nothing over the upper one";
            }
        }
    }
    return overlaps;
}

TEST_F(Win32Windows, OverlappingControlsShowTheButtonOrTheLaterLabel) {
    forms.showForm1();
    EXPECT_GE(ExpectOverlapsShowTheRightControl(forms.form1(), layout::kForm1), 2)
        << "Label1 touches the bottom edge of Command1, Label6 that of Command5";
    EXPECT_GE(ExpectOverlapsShowTheRightControl(forms.form3(), layout::kForm3), 1)
        << "Label4 reaches into Label3";
}

// The conflict list's columns at the window's DPI: the section and the choice as wide as the Qt
// window draws them, the two versions alike in the rest of the list.
void ExpectColumnsAtDpi(Win32Window& window, HWND list) {
    const auto width = [list](int column) {
        return static_cast<int>(
            SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    };
    EXPECT_EQ(width(0), window.pixels(2160));
    EXPECT_EQ(width(3), window.pixels(1200));
    EXPECT_EQ(width(1), width(2));
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_LE(width(0) + width(1) + width(2) + width(3), client.right) << "no column cut off";
    EXPECT_GE(width(0) + width(1) + width(2) + width(3), client.right - window.pixels(600));
}

// The window moved to a monitor of each DPI and back: the place the system suggests, every
// control drawn again at its place in the font at the DPI.
void ExpectLaidOutAgainAtEachDpi(Win32Window& window, const layout::Window& layout) {
    const int screenDpi = window.pixels(1440);
    for (const int dpi : {144, screenDpi}) {
        SCOPED_TRACE(std::string(layout.name) + " at " + std::to_string(dpi));
        RECT frame{};
        RECT client{};
        GetWindowRect(window.handle(), &frame);
        GetClientRect(window.handle(), &client);
        // The place the system suggests: the frame as it is around the client area at the DPI.
        RECT suggested = frame;
        suggested.right += MulDiv(layout.width, dpi, 1440) - client.right;
        suggested.bottom += MulDiv(layout.height, dpi, 1440) - client.bottom;
        // Everything drawn first, so that what is to be drawn again is what the change asks.
        RedrawWindow(window.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(window.pixels(1440), dpi);
        for (const layout::Control& control : layout.controls) {
            EXPECT_NE(GetUpdateRect(window.control(control.name), nullptr, FALSE), 0)
                << control.name << " is drawn again";
        }
        UpdateWindow(window.handle());
        ExpectLaidOut(window, layout);
        for (const layout::Control& control : layout.controls) {
            EXPECT_EQ(FontHeight(window.control(control.name)), -MulDiv(96, dpi, 720))
                << control.name << " in 9.6 points";
            if (control.kind == layout::Kind::ConflictList) {
                ExpectColumnsAtDpi(window, window.control(control.name));
            }
        }
    }
}

TEST_F(Win32Windows, AnotherDpiLaysTheWindowOutAgain) {
    forms.showForm1();
    ExpectLaidOutAgainAtEachDpi(forms.form1(), layout::kForm1);
    Click(forms.form1(), "Command5");
    ExpectLaidOutAgainAtEachDpi(forms.form4(), layout::kForm4);
}

TEST_F(Win32Windows, HelpWindowIsLaidOutInTwipsAndOkGoesBack) {
    forms.showForm1();
    Click(forms.form1(), "Command4");
    EXPECT_FALSE(IsWindowVisible(forms.form1().handle()));
    EXPECT_TRUE(IsWindowVisible(forms.form3().handle()));
    ExpectLaidOut(forms.form3(), layout::kForm3);
    EXPECT_EQ(TextOf(forms.form3().control("Label1")), "File Management:  ");
    Click(forms.form3(), "Command1");
    EXPECT_TRUE(IsWindowVisible(forms.form1().handle()));
    EXPECT_FALSE(IsWindowVisible(forms.form3().handle()));
    Click(forms.form1(), "Command4");
    SendMessageW(forms.form3().handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindowVisible(forms.form1().handle())) << "closing the help acts as OK";
    EXPECT_FALSE(t.ui.ended);
}

TEST_F(Win32Windows, EscapeOrCancelOrClosingEndsTheProgram) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way == 0 ? "Esc" : way == 1 ? "Cancel" : "closing");
        t.ui.ended = false;
        forms.showForm1();
        if (way == 0) {
            PressKey(forms.form1(), VK_ESCAPE);
        } else if (way == 1) {
            Click(forms.form1(), "Command3");
        } else {
            SendMessageW(forms.form1().handle(), WM_CLOSE, 0, 0);
        }
        EXPECT_TRUE(t.ui.ended);
    }
}

// Enter and Space press the focused button, at the start and after Tab, as in a dialog box;
// with the focus on no button, Enter presses none.
TEST_F(Win32Windows, EnterAndSpacePressTheFocusedButtonOnly) {
    forms.showForm1();
    Win32Window& form1 = forms.form1();
    for (const auto& [tabs, key, title] :
         {std::tuple{0, WPARAM{VK_RETURN}, "Select input Wincmd.ini file"},
          std::tuple{0, WPARAM{VK_SPACE}, "Select input Wincmd.ini file"},
          std::tuple{1, WPARAM{VK_RETURN}, "Select input separated file"},
          std::tuple{1, WPARAM{VK_SPACE}, "Select input separated file"}}) {
        SCOPED_TRACE(std::to_string(tabs) + " Tab, key " + std::to_string(key));
        forms.showForm1();
        for (int tab = 0; tab < tabs; ++tab) {
            PressKey(form1, VK_TAB);
        }
        t.ui.dialogs.clear();
        t.ui.choices = {std::nullopt};  // the command ends at its first dialog
        PressKey(form1, key);
        ASSERT_EQ(t.ui.dialogs.size(), 1U);
        EXPECT_EQ(t.ui.dialogs[0].properties.DialogTitle, title);
    }
    t.ui.dialogs.clear();
    t.ui.ended = false;
    SetFocus(nullptr);
    PressKey(form1, VK_RETURN);
    EXPECT_TRUE(t.ui.dialogs.empty()) << "no button is the default when none has the focus";
    EXPECT_FALSE(t.ui.ended);
}

std::string ColumnTitle(HWND list, int column) {
    std::wstring text(256, L'\0');
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    header.pszText = text.data();
    header.cchTextMax = static_cast<int>(text.size());
    SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&header));
    return Narrow(text.c_str());
}

// The sync window opens over the main window, which takes no input until it closes and then has
// the focus on the button that opened it; Esc, Close and closing the window each close it.
TEST_F(Win32Windows, TheSyncWindowHoldsTheMainWindowUntilItCloses) {
    Win32Window& form4 = forms.form4();
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way == 0 ? "Esc" : way == 1 ? "Close" : "closing");
        forms.showForm1();
        Click(forms.form1(), "Command5");
        ASSERT_TRUE(IsWindowVisible(form4.handle()));
        EXPECT_FALSE(IsWindowEnabled(forms.form1().handle()));
        EXPECT_EQ(GetWindow(form4.handle(), GW_OWNER), forms.form1().handle());
        EXPECT_EQ(GetActiveWindow(), form4.handle());
        EXPECT_EQ(GetFocus(), form4.control("Command3")) << "on Synchronise";
        ExpectLaidOut(form4, layout::kForm4);
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(ColumnTitle(form4.control("List1"), column),
                      layout::kConflictColumns[column]);
        }
        for (const char* button : {"Command4", "Command5", "Command6", "Command7", "Command8"}) {
            EXPECT_FALSE(Enabled(form4, button)) << button << " before any conflict";
        }
        const std::vector<std::string> order{"Text1",    "Command1", "Text2",   "Command2",
                                             "Command3", "List1",    "Command9"};
        EXPECT_EQ(TabOrder(form4, order), order);
        if (way == 0) {
            PressKey(form4, VK_ESCAPE);
        } else if (way == 1) {
            Click(form4, "Command9");
        } else {
            SendMessageW(form4.handle(), WM_CLOSE, 0, 0);
        }
        EXPECT_FALSE(IsWindowVisible(form4.handle()));
        EXPECT_TRUE(IsWindowEnabled(forms.form1().handle()));
        EXPECT_EQ(GetActiveWindow(), forms.form1().handle());
        EXPECT_EQ(GetFocus(), forms.form1().control("Command5"));
        EXPECT_FALSE(t.ui.ended) << "closing the sync window leaves the program running";
    }
}

// Enter presses the focused button of the sync window: Synchronise, whose fault is shown with the
// window back afterwards, and after two Tabs (over the list) Close.
TEST_F(Win32Windows, EnterInTheSyncWindowPressesTheFocusedButton) {
    forms.showForm1();
    Click(forms.form1(), "Command5");
    Win32Window& form4 = forms.form4();
    form4.setText("Text1", "C:\\w\\missing.ini");
    form4.setText("Text2", "C:\\w\\other.ini");
    PressKey(form4, VK_RETURN);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0].title, kSyncTitle);
    EXPECT_NE(t.ui.messages[0].prompt.find("C:\\w\\missing.ini"), std::string::npos)
        << t.ui.messages[0].prompt;
    EXPECT_TRUE(IsWindowEnabled(form4.handle()));
    EXPECT_EQ(GetFocus(), form4.control("Command3"));
    EXPECT_EQ(SendMessageW(form4.control("List1"), LVM_GETITEMCOUNT, 0, 0), 0);
    PressKey(form4, VK_TAB);
    PressKey(form4, VK_TAB);
    PressKey(form4, VK_RETURN);
    EXPECT_FALSE(IsWindowVisible(form4.handle()));
    EXPECT_EQ(GetFocus(), forms.form1().control("Command5"));
}

TEST(Win32ConflictList, ACellShowsTheLinesOfAVersionOnOneLine) {
    for (const auto& [text, line] :
         {std::pair{"", ""}, std::pair{"Editor=notepad.exe\n", "Editor=notepad.exe"},
          std::pair{"menu2=Projects\ncmd2=cd D:\\Projects\n",
                    "menu2=Projects | cmd2=cd D:\\Projects"},
          std::pair{"a=1\r\n\nb=2", "a=1 |  | b=2"}}) {
        EXPECT_EQ(OneLine(text), line) << text;
    }
}

TEST_F(Win32Windows, BothCommandsRunFromTheirButtons) {
    t.fileSystem.files["C:\\w\\a.ini"] = CrLf({"[Configuration]", "b=2", "a=1"});
    t.ui.choices = {"C:\\w\\a.ini", "C:\\w\\s.ini"};
    forms.showForm1();
    Click(forms.form1(), "Command1");
    EXPECT_EQ(t.fileSystem.files["C:\\w\\s.ini"], CrLf({"[Configuration]", "a=1", "b=2"}));
    EXPECT_EQ(TextOf(forms.form1().control("Label5")),
              "Written: C:\\w\\s.ini (formatted for comparison)");
    EXPECT_EQ(GetFocus(), forms.form1().control("Command1")) << "the focus stays on the button";
    t.ui.choices = {"C:\\w\\s.ini", "C:\\w\\n.ini"};
    Click(forms.form1(), "Command2");
    EXPECT_EQ(t.fileSystem.files["C:\\w\\n.ini"], CrLf({"[Configuration]", "a=1", "b=2"}));
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(GetFocus(), forms.form1().control("Command2"));
    EXPECT_TRUE(IsWindowEnabled(forms.form1().handle()));
}

// Finds the top-level dialog with the title, waiting for it to show, and presses its button.
void AnswerDialog(const std::wstring& title, int button) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (HWND dialog = FindWindowW(L"#32770", title.c_str())) {
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TEST(Win32Services, MessageBoxAnswersWithTheButtonPressed) {
    Win32UserInterface ui([] {});
    for (const auto& [buttons, press, answer] :
         {std::tuple{Buttons::YesNo, IDNO, kAnswerNo},
          std::tuple{Buttons::YesNo, IDYES, kAnswerYes},
          std::tuple{Buttons::YesNo, IDCANCEL, kAnswerNo},  // Esc, or the box closed
          std::tuple{Buttons::OkCancel, IDCANCEL, kAnswerCancel},
          std::tuple{Buttons::Ok, IDOK, kAnswerOk}}) {
        std::thread answerer(AnswerDialog, L"Sub OpenFileCheckValid:", press);
        EXPECT_EQ(ui.messageBox("first line\rsecond \xE4 line", buttons, DefaultButton::Second,
                                "Sub OpenFileCheckValid:"),
                  answer);
        answerer.join();
    }
}

// A line of 2100 characters without a space, as a long path or command line in a report: the
// box is no wider than the screen, and its text is the message's, broken into lines.
TEST(Win32Services, AMessageBoxOfALongLineFitsTheScreen) {
    Win32UserInterface ui([] {});
    const std::string line(2100, 'x');
    RECT box{};
    std::string shown;
    std::thread answerer([&] {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (HWND dialog = FindWindowW(L"#32770", L"Ending Sub Keywords:")) {
                GetWindowRect(dialog, &box);
                for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
                     child = GetWindow(child, GW_HWNDNEXT)) {
                    const std::string text = TextOf(child);
                    shown = text.size() > shown.size() ? text : shown;
                }
                PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    EXPECT_EQ(ui.messageBox("Invalid line:\r" + line, Buttons::Ok, DefaultButton::First,
                            "Ending Sub Keywords:"),
              kAnswerOk);
    answerer.join();
    EXPECT_LE(box.right - box.left, GetSystemMetrics(SM_CXSCREEN));
    std::erase(shown, '\r');
    std::erase(shown, '\n');
    EXPECT_EQ(shown, "Invalid line:" + line);
}

TEST(Win32Services, FileDialogShowsItsTitleAndCancelGivesNothing) {
    Win32UserInterface ui([] {});
    CommonDialog& dialog = ui.CommonDialog1();
    dialog.DialogTitle = "Select input Wincmd.ini file";
    dialog.FileName = "C:\\Wincmd.ini";
    dialog.Filter = {{"Wincmd.ini (*.ini)", "*.ini"}};
    dialog.Flags = kFileMustExist;
    std::thread answerer(AnswerDialog, L"Select input Wincmd.ini file", IDCANCEL);
    EXPECT_FALSE(ui.ShowOpen());
    answerer.join();
    EXPECT_EQ(dialog.FileName, "C:\\Wincmd.ini");
}

TEST(Win32Services, SaveDialogTakesANewFileThoughTheOpenDialogNeededAnExistingOne) {
    Win32UserInterface ui([] {});
    CommonDialog& dialog = ui.CommonDialog1();
    dialog.DialogTitle = "Specify output sorted and separated file";
    dialog.FileName = (std::filesystem::temp_directory_path() / "mirquet-new-output.ini").string();
    dialog.Filter = {{"All files", "*.*"}};
    dialog.Flags = kFileMustExist;  // still set from the open dialog of the command
    std::thread answerer(AnswerDialog, L"Specify output sorted and separated file", IDOK);
    EXPECT_TRUE(ui.ShowSave());
    answerer.join();
    EXPECT_NE(dialog.FileName.find("mirquet-new-output.ini"), std::string::npos);
}

TEST(Win32Services, ProgramFolderIsTheFolderOfTheProgramFile) {
    Win32UserInterface ui([] {});
    const std::string folder = ui.programFolder();
    EXPECT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
}

// A click of the mouse at the middle of the control, as the user's hand gives it: through the
// system's input, to whatever window is there and takes input.
void ClickAt(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
}

// Handles the thread's messages for a while, as a message loop does.
void PumpMessages(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The shown dialogs and message boxes of the program.
std::vector<HWND> ShownDialogs() {
    std::vector<HWND> dialogs;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (IsWindowVisible(window) && std::wstring(name) == L"#32770" &&
                process == GetCurrentProcessId()) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

// The next dialog or message box once the one before is gone; null after 10 s without one.
HWND NextDialog(HWND previous) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        const std::vector<HWND> shown = ShownDialogs();
        if (!shown.empty() && shown.front() != previous && !IsWindow(previous)) {
            return shown.front();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

// What the main window did while a dialog or message box of a command was up.
struct WhileWaiting {
    bool shown = false;
    bool ownedByForm1 = false;
    bool form1Enabled = true;
    std::size_t dialogsShown = 0;
    bool helpShown = false;
    bool syncShown = false;
    bool ended = false;
};

// The real windows and services, on files in memory: each of the main window's five buttons
// clicked while the open dialog, the save dialog and then the same-file message of Restore are
// up starts nothing; at the command's end the main window is active, its button focused.
TEST(Win32Modality, NoButtonOfTheMainWindowStartsAnythingWhileACommandWaits) {
    TestSession t;
    Win32UserInterface ui([] {});
    Session session{{t.state, t.files, ui, *t.collator}, ui};
    Win32Forms forms(session, "C:\\Mirquet\\sync", [&ui](HWND owner) { ui.setOwner(owner); });
    Win32Window& form1 = forms.form1();
    const testing::TempFolder folder;
    folder.write("modality.ini", "[Configuration]\r\n");
    // Both of Restore's names propose that one file: the dialogs take it, the command refuses it.
    t.state.SeparatedPath = t.state.NumberedPath = folder.file("modality.ini");

    forms.showForm1();
    SetWindowPos(form1.handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The clicks reach the buttons when no command runs: Help shows the help window.
    ClickAt(form1.control("Command4"));
    PumpMessages(std::chrono::milliseconds(500));
    ASSERT_TRUE(IsWindowVisible(forms.form3().handle())) << "the clicks reach no window";
    Click(forms.form3(), "Command1");
    SetWindowPos(form1.handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpMessages(std::chrono::milliseconds(200));

    std::vector<WhileWaiting> seen(3);
    std::thread user([&] {
        HWND dialog = nullptr;
        for (WhileWaiting& waiting : seen) {
            dialog = NextDialog(dialog);
            if (dialog == nullptr) {
                return;
            }
            waiting.shown = true;
            // The dialog aside, so that every button of the main window is in plain view.
            RECT place{};
            GetWindowRect(dialog, &place);
            SetWindowPos(dialog, nullptr,
                         GetSystemMetrics(SM_CXSCREEN) - (place.right - place.left),
                         GetSystemMetrics(SM_CYSCREEN) - (place.bottom - place.top), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            waiting.ownedByForm1 = GetWindow(dialog, GW_OWNER) == form1.handle();
            waiting.form1Enabled = IsWindowEnabled(form1.handle()) != FALSE;
            for (const char* button :
                 {"Command1", "Command2", "Command5", "Command4", "Command3"}) {
                ClickAt(form1.control(button));
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            waiting.dialogsShown = ShownDialogs().size();
            waiting.helpShown = IsWindowVisible(forms.form3().handle()) != FALSE;
            waiting.syncShown = IsWindowVisible(forms.form4().handle()) != FALSE;
            waiting.ended = ui.ended();
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        }
    });
    Click(form1, "Command2");
    user.join();

    for (std::size_t step = 0; step < seen.size(); ++step) {
        SCOPED_TRACE(step == 0 ? "open dialog" : step == 1 ? "save dialog" : "message box");
        EXPECT_TRUE(seen[step].shown);
        EXPECT_TRUE(seen[step].ownedByForm1);
        EXPECT_FALSE(seen[step].form1Enabled);
        EXPECT_EQ(seen[step].dialogsShown, 1U) << "no second command";
        EXPECT_FALSE(seen[step].helpShown);
        EXPECT_FALSE(seen[step].syncShown);
        EXPECT_FALSE(seen[step].ended) << "Cancel did not end the program";
    }
    EXPECT_TRUE(IsWindowEnabled(form1.handle()));
    EXPECT_EQ(GetActiveWindow(), form1.handle());
    EXPECT_EQ(GetFocus(), form1.control("Command2"));
    PumpMessages(std::chrono::milliseconds(300));  // no click was left to start a command later
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_FALSE(IsWindowVisible(forms.form3().handle()));
    EXPECT_FALSE(IsWindowVisible(forms.form4().handle()));
    EXPECT_FALSE(ui.ended());
}

// The sync window owns its file dialog, which keeps it from input as the main window is kept;
// once it has closed, the main window owns the commands' dialogs again.
TEST(Win32Modality, TheSyncWindowOwnsItsDialogsWhileItIsOpen) {
    TestSession t;
    Win32UserInterface ui([] {});
    Session session{{t.state, t.files, ui, *t.collator}, ui};
    Win32Forms forms(session, "C:\\Mirquet\\sync", [&ui](HWND owner) { ui.setOwner(owner); });
    Win32Window& form1 = forms.form1();
    Win32Window& form4 = forms.form4();
    struct Seen {
        HWND owner = nullptr;
        bool form1Enabled = true;
        bool form4Enabled = true;
    };
    std::vector<Seen> seen;
    std::thread user([&] {
        HWND dialog = nullptr;
        for (int step = 0; step < 2; ++step) {
            dialog = NextDialog(dialog);
            if (dialog == nullptr) {
                return;
            }
            seen.push_back({GetWindow(dialog, GW_OWNER), IsWindowEnabled(form1.handle()) != FALSE,
                            IsWindowEnabled(form4.handle()) != FALSE});
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        }
    });
    forms.showForm1();
    Click(form1, "Command5");
    Click(form4, "Command2");  // Browse for the other copy, cancelled
    EXPECT_TRUE(IsWindowEnabled(form4.handle()));
    EXPECT_EQ(GetActiveWindow(), form4.handle());
    EXPECT_EQ(GetFocus(), form4.control("Command2"));
    Click(form4, "Command9");
    Click(form1, "Command1");  // Format, cancelled at its first dialog
    user.join();

    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].owner, form4.handle());
    EXPECT_FALSE(seen[0].form4Enabled);
    EXPECT_FALSE(seen[0].form1Enabled);
    EXPECT_EQ(seen[1].owner, form1.handle());
    EXPECT_FALSE(seen[1].form1Enabled);
    EXPECT_EQ(GetFocus(), form1.control("Command1"));
}

// The scripted desktop whose program folder, which keeps Mirquet.cfg, is the folder.
testing::FakeUserInterface DesktopIn(const testing::TempFolder& folder) {
    testing::FakeUserInterface ui;
    ui.folder = folder.path().string();
    return ui;
}

// Two copies on disk in a temporary folder, synchronised in the sync window with the scripted
// desktop; the program's folder and the sync's store are in the temporary folder too.
class Win32SyncOfTwoCopies : public ::testing::Test {
  protected:
    Win32SyncOfTwoCopies() {
        folder.write("this.ini",
                     CrLf({"[Configuration]", "Editor=notepad.exe", "ShowHiddenSystem=1",
                           "[DirMenu]", "menu1=Documents", "cmd1=cd C:\\Users\\me\\Documents"}));
        folder.write("other.ini", CrLf({"[Configuration]", "Editor=C:\\Tools\\editor.exe",
                                        "ShowHiddenSystem=0", "SortDirsByName=1", "[DirMenu]",
                                        "menu1=Documents", "cmd1=cd C:\\Users\\me\\Documents"}));
    }

    // Opens the sync window from the main window and synchronises the two copies, the first
    // sync of the pair (which the user goes on with).
    void synchronise() {
        forms.showForm1();
        Click(forms.form1(), "Command5");
        form4.setText("Text1", folder.file("this.ini"));
        form4.setText("Text2", folder.file("other.ini"));
        ui.answers = {kAnswerYes};
        Click(form4, "Command3");
    }

    const testing::TempFolder folder;
    ProgramServices services;
    testing::FakeUserInterface ui = DesktopIn(folder);
    Session session = services.sessionWith(ui);
    Win32Forms forms{session, folder.file("store")};
    Win32Window& form4 = forms.form4();
    HWND list = form4.control("List1");
};

TEST_F(Win32SyncOfTwoCopies, AConflictChosenEachWayAndAppliedLeavesBothCopiesEqual) {
    synchronise();
    EXPECT_EQ(Rows(list),
              (Table{{"[Configuration]", "Editor=notepad.exe", "Editor=C:\\Tools\\editor.exe", "?"},
                     {"[Configuration]", "ShowHiddenSystem=1", "ShowHiddenSystem=0", "?"}}));
    EXPECT_EQ(TextOf(form4.control("Label3")),
              "2 conflicts: choose This PC or Other copy for each, then Apply.");
    EXPECT_EQ(SelectedConflict(list), 0U);
    EXPECT_EQ(GetFocus(), form4.control("Command4")) << "on This PC";
    EXPECT_FALSE(Enabled(form4, "Command8")) << "Apply before the choices";

    PressKey(form4, VK_RETURN);  // This PC for the first; the second is selected then
    EXPECT_EQ(CellText(list, 0, 3), "This PC");
    EXPECT_EQ(SelectedConflict(list), 1U);
    EXPECT_EQ(GetFocus(), form4.control("Command4")) << "so that Enter again goes down the list";
    EXPECT_FALSE(Enabled(form4, "Command8"));
    Click(form4, "Command5");  // Other copy for the second
    EXPECT_EQ(CellText(list, 1, 3), "Other copy");
    ASSERT_TRUE(Enabled(form4, "Command8"));
    const std::vector<std::string> order{"Text1",    "Command1", "Text2",    "Command2",
                                         "Command3", "List1",    "Command4", "Command5",
                                         "Command6", "Command7", "Command8", "Command9"};
    EXPECT_EQ(TabOrder(form4, order), order);

    Click(form4, "Command8");
    const std::string synchronised =
        CrLf({"[Configuration]", "Editor=notepad.exe", "ShowHiddenSystem=0", "SortDirsByName=1",
              "[DirMenu]", "menu1=Documents", "cmd1=cd C:\\Users\\me\\Documents"});
    EXPECT_EQ(folder.read("this.ini"), synchronised);
    EXPECT_EQ(folder.read("other.ini"), synchronised);
    const std::string outcome = TextOf(form4.control("Label3"));
    EXPECT_EQ(outcome,
              "This PC: 1 setting added, 1 setting changed; other copy: 1 setting changed");
    EXPECT_EQ(TextOf(forms.form1().control("Label5")), outcome);
    EXPECT_TRUE(Rows(list).empty());
    EXPECT_FALSE(Enabled(form4, "Command8")) << "the sync is used up";
    EXPECT_EQ(GetFocus(), form4.control("Command9")) << "on Close";
    ASSERT_EQ(ui.messages.size(), 1U) << "the first sync's question alone";
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);

    // Closed and opened again, the window proposes the pair it synchronised.
    Click(form4, "Command9");
    Click(forms.form1(), "Command5");
    EXPECT_EQ(TextOf(form4.control("Text1")), folder.file("this.ini"));
    EXPECT_EQ(TextOf(form4.control("Text2")), folder.file("other.ini"));
    EXPECT_EQ(TextOf(forms.form1().control("Label5")), "") << "until this sync is applied";
}

// Two copies of a real Wincmd.ini, synchronised once and then edited on both sides, come
// together through the window: every edit in both, the conflict settled as chosen, the left
// panel's state this PC's own.
TEST_F(Win32SyncOfTwoCopies, RealCopiesEditedOnBothSidesHoldEveryEditAfterwards) {
    const testing::EditedCopies copies = testing::EditedRealCopies("ini-002.ini", "[left]");
    if (copies.original.empty()) {
        GTEST_SKIP() << "the real users' files are not at hand (../shared/corpus/real)";
    }
    folder.write("this.ini", copies.original);
    folder.write("other.ini", copies.original);
    synchronise();
    ASSERT_TRUE(Enabled(form4, "Command8")) << "nothing to choose";
    Click(form4, "Command8");

    folder.write("this.ini", copies.thisCopy);
    folder.write("other.ini", copies.otherCopy);
    Click(form4, "Command3");
    ASSERT_EQ(Rows(list),
              (Table{{"[Configuration]", testing::kConflictThis, testing::kConflictOther, "?"}}));
    Click(form4, "Command5");  // Other copy
    Click(form4, "Command8");
    EXPECT_EQ(ui.messages.size(), 1U) << "the first sync's question alone";
    EXPECT_TRUE(testing::SynchronisedWithEveryEdit(
        folder.read("this.ini"), folder.read("other.ini"), testing::kConflictOther));
}

// The conflicts were those of the copies named before: another name in a field drops them, and
// nothing can be applied until Synchronise is pressed again.
TEST_F(Win32SyncOfTwoCopies, ANameChangedAfterSynchroniseDropsTheConflicts) {
    synchronise();
    Click(form4, "Command7");  // All other copy
    ASSERT_TRUE(Enabled(form4, "Command8"));
    EXPECT_EQ(Rows(list)[0][3], "Other copy");
    EXPECT_EQ(Rows(list)[1][3], "Other copy");
    form4.setText("Text2", folder.file("third.ini"));
    EXPECT_TRUE(Rows(list).empty());
    for (const char* button : {"Command4", "Command5", "Command6", "Command7", "Command8"}) {
        EXPECT_FALSE(Enabled(form4, button)) << button;
    }
    EXPECT_EQ(TextOf(form4.control("Text2")), folder.file("third.ini"));
}

}  // namespace mirquet
