// The Win32 windows and services under Wine (Windows only): layout in twips, tab order, Help,
// OK, Cancel, Esc and closing, both commands from their buttons, and the real message box and
// file dialog answered by finding them and pressing their buttons.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/windows_text.h"
#include "testing/test_session.h"
#include "ui/layout.h"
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
    EXPECT_EQ(client.right, Win32Window::ToPixels(layout.width));
    EXPECT_EQ(client.bottom, Win32Window::ToPixels(layout.height));
    for (const layout::Control& control : layout.controls) {
        SCOPED_TRACE(std::string(control.name));
        HWND handle = window.control(control.name);
        ASSERT_NE(handle, nullptr);
        const RECT place = PlaceOf(handle);
        EXPECT_EQ(place.left, Win32Window::ToPixels(control.place.left));
        EXPECT_EQ(place.top, Win32Window::ToPixels(control.place.top));
        EXPECT_EQ(place.right - place.left, Win32Window::ToPixels(control.place.width));
        EXPECT_EQ(place.bottom - place.top, Win32Window::ToPixels(control.place.height));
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

// Sends a key through the window's dialog navigation, as the message loop does.
void PressKey(Win32Window& window, WPARAM key) {
    MSG message{window.control("Command1") != nullptr ? GetFocus() : window.handle(),
                WM_KEYDOWN,
                key,
                0,
                0,
                {}};
    if (message.hwnd == nullptr) {
        message.hwnd = window.handle();
    }
    IsDialogMessageW(window.handle(), &message);
}

class Win32Windows : public ::testing::Test {
  protected:
    TestSession t;
    Win32Forms forms{t.session};
};

TEST_F(Win32Windows, MainWindowIsLaidOutInTwips) {
    forms.showForm1();
    ExpectLaidOut(forms.form1(), layout::kForm1);
    EXPECT_EQ(TextOf(forms.form1().control("Label3")), "Exe folder:  /opt/mirquet");
    EXPECT_EQ(TextOf(forms.form1().control("Command1")), "Format Wincmd.ini for comparison");
    EXPECT_EQ(TabOrder(forms.form1(), {"Command1", "Command2", "Command4", "Command3"}),
              (std::vector<std::string>{"Command1", "Command2", "Command4", "Command3"}));
    EXPECT_EQ(GetFocus(), forms.form1().control("Command1"));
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
    t.ui.ended = false;
    forms.showForm1();
    PressKey(forms.form1(), VK_RETURN);
    EXPECT_FALSE(t.ui.ended) << "Enter presses no button";
    EXPECT_TRUE(t.ui.dialogs.empty());
}

TEST_F(Win32Windows, BothCommandsRunFromTheirButtons) {
    t.fileSystem.files["C:\\w\\a.ini"] = CrLf({"[Configuration]", "b=2", "a=1"});
    t.ui.choices = {"C:\\w\\a.ini", "C:\\w\\s.ini"};
    forms.showForm1();
    Click(forms.form1(), "Command1");
    EXPECT_EQ(t.fileSystem.files["C:\\w\\s.ini"], CrLf({"[Configuration]", "a=1", "b=2"}));
    t.ui.choices = {"C:\\w\\s.ini", "C:\\w\\n.ini"};
    Click(forms.form1(), "Command2");
    EXPECT_EQ(t.fileSystem.files["C:\\w\\n.ini"], CrLf({"[Configuration]", "a=1", "b=2"}));
    EXPECT_TRUE(t.ui.messages.empty());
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
          std::tuple{Buttons::OkCancel, IDCANCEL, kAnswerCancel},
          std::tuple{Buttons::Ok, IDOK, kAnswerOk}}) {
        std::thread answerer(AnswerDialog, L"Sub OpenFileCheckValid:", press);
        EXPECT_EQ(ui.messageBox("first line\rsecond \xE4 line", buttons, DefaultButton::Second,
                                "Sub OpenFileCheckValid:"),
                  answer);
        answerer.join();
    }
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

}  // namespace mirquet
