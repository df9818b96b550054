// The windows without a display: the offscreen platform, the real widgets, and the command flows
// answered through the scripted services; the real message box and file dialog answered from a
// timer that finds the active modal widget, and clicked at around while they are up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/temp_folder.h"
#include "testing/test_session.h"
#include "ui/qt/controls.h"
#include "ui/qt/form1.h"
#include "ui/qt/form3.h"
#include "ui/qt/qt_user_interface.h"

namespace mirquet {
namespace {

using testing::CrLf;
using testing::TestSession;

template <typename T>
T& Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (child == nullptr) {
        throw std::runtime_error(std::string("no child ") + name);
    }
    return *child;
}

// Runs the action on the next modal widget as soon as it is shown.
void WhenModal(std::function<void(QWidget&)> action) {
    QTimer::singleShot(0, [action = std::move(action)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            WhenModal(std::move(action));  // not shown yet: look again
            return;
        }
        action(*modal);
    });
}

struct Control {
    const char* name;
    QString text;
    int left, top, width, height;
};

void ExpectLaidOut(QWidget& window, const QString& caption, int width, int height,
                   const std::vector<Control>& controls) {
    EXPECT_EQ(window.windowTitle(), caption);
    EXPECT_EQ(window.size(), QSize(TwipsToPixels(window, width), TwipsToPixels(window, height)));
    for (const Control& c : controls) {
        QWidget& widget = Child<QWidget>(window, c.name);
        const QString text = qobject_cast<QLabel*>(&widget) != nullptr
                                 ? qobject_cast<QLabel*>(&widget)->text()
                                 : qobject_cast<QPushButton*>(&widget)->text();
        EXPECT_EQ(text.toStdString(), c.text.toStdString()) << c.name;
        const QRect expected(TwipsToPixels(window, c.left), TwipsToPixels(window, c.top),
                             TwipsToPixels(window, c.width), TwipsToPixels(window, c.height));
        EXPECT_EQ(widget.geometry(), expected) << c.name;
    }
}

// The widgets that Tab reaches, in order, from the first.
std::vector<std::string> TabOrder(QWidget& window, QWidget& first) {
    std::vector<std::string> names;
    QWidget* widget = &first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->window() == &window) {
            names.push_back(widget->objectName().toStdString());
        }
        widget = widget->nextInFocusChain();
    } while (widget != &first);
    return names;
}

class QtWindows : public ::testing::Test {
  protected:
    QtWindows() { t.ui.folder = "/opt/mirquet"; }
    TestSession t;
    Form1 form1{t.session};
};

TEST_F(QtWindows, MainWindowIsLaidOutInTwips) {
    form1.show();
    ExpectLaidOut(
        form1, "Enable Comparing Wincmd.ini files", 7188, 5640,
        {{"Label3", "Exe folder:  /opt/mirquet", 120, 120, 6972, 972},
         {"Command1", "Format Wincmd.ini for comparison", 1680, 1080, 3372, 375},
         {"Label1",
          "The first button sorts the keywords and commands from a Total Commander Wincmd.ini "
          "file, sorts menu lines by item number and type of command, and then removes menu item "
          "numbers, replacing them with separating blank lines.",
          120, 1440, 6732, 972},
         {"Command2", "Restore INI format", 1680, 2760, 3372, 375},
         {"Label2",
          "The second button restores Directory Hotlist and Start Menu item numbers after you "
          "compare and synchronize Wincmd.ini files.  This step is needed if you want Total "
          "Commander to use a synchronized Wincmd.ini file.  Remember to back up your original "
          "Wincmd.ini file.",
          120, 3120, 6852, 1212},
         {"Command4", "Help", 1200, 4680, 1932, 492},
         {"Command3", "Cancel", 3600, 4680, 1932, 492},
         {"Label5", "", 120, 5280, 6972, 252}});
    QPushButton& command1 = Child<QPushButton>(form1, "Command1");
    EXPECT_EQ(TabOrder(form1, command1),
              (std::vector<std::string>{"Command1", "Command2", "Command4", "Command3"}));
    EXPECT_EQ(form1.focusWidget(), &command1);
    EXPECT_DOUBLE_EQ(form1.font().pointSizeF(), 9.6);
}

// Where two controls overlap, the one that shows: a button above a label, as the twips let
// Label1 overlap the bottom edge of Command1 by a pixel, and a later label above an earlier one.
int ExpectOverlapsShowTheRightControl(QWidget& window, const layout::Window& layout) {
    int overlaps = 0;
    for (std::size_t first = 0; first < layout.controls.size(); ++first) {
        for (std::size_t second = first + 1; second < layout.controls.size(); ++second) {
            const layout::Control& earlier = layout.controls[first];
            const layout::Control& later = layout.controls[second];
            QWidget& earlierWidget = ControlOf<QWidget>(window, earlier.name);
            QWidget& laterWidget = ControlOf<QWidget>(window, later.name);
            const QRect both = earlierWidget.geometry() & laterWidget.geometry();
            if (both.isEmpty()) {
                continue;
            }
            ++overlaps;
            QWidget& above =
                earlier.kind == layout::Kind::Button && later.kind == layout::Kind::Label
                    ? earlierWidget
                    : laterWidget;
            EXPECT_EQ(window.childAt(both.center()), &above)
                << earlier.name << " and " << later.name;
        }
    }
    return overlaps;
}

TEST_F(QtWindows, OverlappingControlsShowTheButtonOrTheLaterLabel) {
    form1.show();
    EXPECT_GE(ExpectOverlapsShowTheRightControl(form1, layout::kForm1), 1)
        << "Label1 touches the bottom edge of Command1";
    QTest::mouseClick(&Child<QPushButton>(form1, "Command4"), Qt::LeftButton);
    ASSERT_NE(form1.form3(), nullptr);
    EXPECT_GE(ExpectOverlapsShowTheRightControl(*form1.form3(), layout::kForm3), 1)
        << "Label4 reaches into Label3";
}

TEST_F(QtWindows, HelpWindowIsLaidOutInTwips) {
    form1.show();
    QTest::mouseClick(&Child<QPushButton>(form1, "Command4"), Qt::LeftButton);
    ASSERT_NE(form1.form3(), nullptr);
    Form3& form3 = *form1.form3();
    ExpectLaidOut(
        form3, "Help", 7224, 4704,
        {{"Label1", "File Management:  ", 240, 120, 3132, 252},
         {"Label4",
          "Comparing and synchronizing Wincmd.ini files involves multiple versions of each "
          "Wincmd.ini file:  (1) the original file; (2) the file formatted for comparison, both "
          "before and after comparison; and (3) the partly- or fully-synchronized file with "
          "restored INI format.  ",
          240, 360, 6855, 1095},
         {"Label3",
          "To simplify file management, it helps to use a separate directory for each original "
          "Wincmd.ini file, including the other versions of that file.  The program remembers "
          "the paths and names of the files that it has processed last, and provides them as "
          "defaults when it is run again.  They are stored in ~/.config/mirquet/Mirquet.cfg "
          "(beside the program where its folder can be written).",
          240, 1320, 6855, 1335},
         {"Label2",
          "You can use this program for Total Commander's .BAR (buttonbar) files, although the "
          "initial default filenames provided by this program are oriented toward Wincmd.ini "
          "files.",
          240, 2760, 6855, 735},
         {"Command1", "OK", 2880, 4080, 1332, 492}});
    EXPECT_TRUE(Child<QLabel>(form3, "Label1").font().bold());
    EXPECT_FALSE(Child<QLabel>(form3, "Label4").font().bold());
    EXPECT_EQ(TabOrder(form3, Child<QPushButton>(form3, "Command1")),
              (std::vector<std::string>{"Command1"}));
}

TEST_F(QtWindows, HelpAndOkGoBackAndForthWithOneHelpWindow) {
    form1.show();
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(&Child<QPushButton>(form1, "Command4"), Qt::LeftButton);
        Form3* form3 = form1.form3();
        ASSERT_NE(form3, nullptr);
        EXPECT_FALSE(form1.isVisible());
        EXPECT_TRUE(form3->isVisible());
        if (round == 0) {
            QTest::mouseClick(&Child<QPushButton>(*form3, "Command1"), Qt::LeftButton);
        } else {
            QTest::keyClick(form3, Qt::Key_Escape);
        }
        EXPECT_TRUE(form1.isVisible());
        EXPECT_FALSE(form3->isVisible());
        EXPECT_EQ(form1.form3(), form3);
    }
    QTest::mouseClick(&Child<QPushButton>(form1, "Command4"), Qt::LeftButton);
    form1.form3()->close();
    EXPECT_TRUE(form1.isVisible()) << "closing the help window acts as OK";
    EXPECT_FALSE(t.ui.ended);
}

TEST_F(QtWindows, EscapeOrCancelOrClosingEndsTheProgram) {
    form1.show();
    QTest::keyClick(&Child<QPushButton>(form1, "Command1"), Qt::Key_Escape);  // reaches the window
    EXPECT_TRUE(t.ui.ended);

    TestSession other;
    Form1 second(other.session);
    second.show();
    QTest::mouseClick(&Child<QPushButton>(second, "Command3"), Qt::LeftButton);
    EXPECT_TRUE(other.ui.ended);

    TestSession third;
    Form1 closing(third.session);
    closing.show();
    closing.close();
    EXPECT_TRUE(third.ui.ended);
}

// Enter and Space press the focused button, at the start and after Tab, as in a dialog box;
// with the focus on no button, Enter presses none.
TEST_F(QtWindows, EnterAndSpacePressTheFocusedButtonOnly) {
    form1.show();
    form1.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
    for (const auto& [tabs, key, title] :
         {std::tuple{0, Qt::Key_Return, "Select input Wincmd.ini file"},
          std::tuple{0, Qt::Key_Enter, "Select input Wincmd.ini file"},
          std::tuple{0, Qt::Key_Space, "Select input Wincmd.ini file"},
          std::tuple{1, Qt::Key_Return, "Select input separated file"},
          std::tuple{1, Qt::Key_Space, "Select input separated file"}}) {
        SCOPED_TRACE(std::to_string(tabs) + " Tab, key " + std::to_string(key));
        Child<QPushButton>(form1, "Command1").setFocus();
        for (int tab = 0; tab < tabs; ++tab) {
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);  // to the focused widget
        }
        t.ui.dialogs.clear();
        t.ui.choices = {std::nullopt};  // the command ends at its first dialog
        QTest::keyClick(static_cast<QWidget*>(nullptr), key);
        ASSERT_EQ(t.ui.dialogs.size(), 1U);
        EXPECT_EQ(t.ui.dialogs[0].properties.DialogTitle, title);
    }
    t.ui.dialogs.clear();
    form1.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &form1);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_TRUE(t.ui.dialogs.empty()) << "no button is the default when none has the focus";
}

TEST_F(QtWindows, BothCommandsRunFromTheirButtons) {
    t.fileSystem.files["/w/Wincmd.ini"] =
        CrLf({"[Configuration]", "b=2", "a=1", "[DirMenu]", "menu2=y", "menu1=x"});
    t.ui.choices = {"/w/Wincmd.ini", "/w/sep.ini"};
    form1.show();
    QTest::mouseClick(&Child<QPushButton>(form1, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(form1.focusWidget(), &Child<QPushButton>(form1, "Command1"));
    EXPECT_EQ(t.fileSystem.files["/w/sep.ini"],
              CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", " ", "menu=x", " ", "menu=y"}));
    QLabel& outcome = Child<QLabel>(form1, "Label5");
    EXPECT_EQ(outcome.text(), "Written: /w/sep.ini (formatted for comparison)");

    t.ui.choices = {"/w/sep.ini", "/w/num.ini"};
    QTest::mouseClick(&Child<QPushButton>(form1, "Command2"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(form1.focusWidget(), &Child<QPushButton>(form1, "Command2"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form1));
    EXPECT_EQ(t.fileSystem.files["/w/num.ini"],
              CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", "menu1=x", "menu2=y"}));
    EXPECT_EQ(outcome.text(), "Written: /w/num.ini (INI format restored)");
    ASSERT_EQ(t.ui.dialogs.size(), 4U);
    EXPECT_EQ(t.ui.dialogs[2].properties.DialogTitle, "Select input separated file");

    // A command that writes nothing says nothing: the same file twice, or a fault.
    t.ui.choices = {"/w/sep.ini", "/w/sep.ini"};
    QTest::mouseClick(&Child<QPushButton>(form1, "Command2"), Qt::LeftButton);
    EXPECT_EQ(outcome.text(), "");
    t.fileSystem.files["/w/bad.ini"] = CrLf({"[Configuration]", "=x"});
    t.ui.choices = {"/w/bad.ini", "/w/out.ini"};
    QTest::mouseClick(&Child<QPushButton>(form1, "Command1"), Qt::LeftButton);
    EXPECT_EQ(outcome.text(), "");
    EXPECT_FALSE(t.fileSystem.files.contains("/w/out.ini"));
}

// The window's icon is compiled into the program, as pictures that need no image plugin.
TEST_F(QtWindows, WindowsShowTheProgramsIcon) {
    for (const QWidget* window : {static_cast<QWidget*>(&form1)}) {
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
        EXPECT_TRUE(sizes.contains(QSize(48, 48)));
        EXPECT_FALSE(window->windowIcon().pixmap(32, 32).isNull());
    }
}

TEST(QtServices, MessageBoxShowsTheTextAndAnswersWithItsCode) {
    QtUserInterface ui([] {});
    WhenModal([](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        EXPECT_EQ(box.windowTitle(), "             Warning:");
        EXPECT_EQ(box.text(),
                  QString::fromUtf8("Line one \xC3\xA4\nC:\\Tc\\Wincmd.ini.\nContinue?"));
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Cancel));
        ASSERT_NE(box.button(QMessageBox::Ok), nullptr);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(ui.messageBox("Line one \xE4\rC:\\Tc\\Wincmd.ini.\rContinue?", Buttons::OkCancel,
                            DefaultButton::Second, "             Warning:"),
              kAnswerCancel);

    WhenModal([](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(
        ui.messageBox("Read it?", Buttons::YesNo, DefaultButton::Second, "Sub OpenFileCheckValid:"),
        kAnswerYes);
}

TEST(QtServices, FileDialogTakesTheProposedFileAndGivesTheChosenOne) {
    testing::TempFolder folder;
    folder.write("Wincmd.ini", "[Configuration]\r\n");
    folder.write("noext", "x");
    QtUserInterface ui([] {});
    CommonDialog& dialog = ui.CommonDialog1();
    dialog.CancelError = true;
    dialog.DialogTitle = "Select input Wincmd.ini file";
    dialog.FileName = folder.file("Wincmd.ini");
    dialog.Filter = {{"Wincmd.ini (*.ini)", "*.ini"}};
    dialog.Flags = kFileMustExist;
    WhenModal([&folder](QWidget& modal) {
        auto& fileDialog = dynamic_cast<QFileDialog&>(modal);
        EXPECT_EQ(fileDialog.windowTitle(), "Select input Wincmd.ini file");
        EXPECT_EQ(fileDialog.nameFilters(), QStringList{"Wincmd.ini (*.ini)"});
        EXPECT_EQ(fileDialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(fileDialog.directory().absolutePath(),
                  QString::fromStdString(folder.path().string()));
        static_cast<QDialog&>(fileDialog).accept();
    });
    ASSERT_TRUE(ui.ShowOpen());
    EXPECT_EQ(dialog.FileName, folder.file("Wincmd.ini"));
    ASSERT_NE(ui.form2(), nullptr);
    EXPECT_FALSE(ui.form2()->isVisible()) << "Form2 only hosts the dialog";

    dialog.DialogTitle = "Specify output sorted and separated file";
    dialog.Filter = {{"All files", "*.*"}};
    WhenModal([](QWidget& modal) {
        auto& fileDialog = dynamic_cast<QFileDialog&>(modal);
        EXPECT_EQ(fileDialog.nameFilters(), QStringList{"All files (*)"});
        EXPECT_EQ(fileDialog.acceptMode(), QFileDialog::AcceptSave);
        fileDialog.reject();
    });
    EXPECT_FALSE(ui.ShowSave()) << "a cancelled dialog is an error for the caller";
}

// A click of the mouse at the middle of the button, given to its window as the system gives
// it, so that a modal dialog can keep it from the window.
void ClickAt(QWidget& window, QWidget& button) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button.mapTo(&window, button.rect().center()));
}

// The shown dialogs and message boxes.
int ShownDialogs() {
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        shown += window->isVisible() && qobject_cast<QDialog*>(window) != nullptr ? 1 : 0;
    }
    return shown;
}

// The real windows and services, on a file in a temporary folder: each of the main window's four
// buttons clicked while the open dialog, the save dialog and then the same-file message of
// Restore are up starts nothing; at the command's end the main window is active, its button
// focused.
TEST(QtModality, NoButtonOfTheMainWindowStartsAnythingWhileACommandWaits) {
    testing::TempFolder folder;
    folder.write("sep.ini", "[Configuration]\r\n");
    TestSession t;
    QtUserInterface ui([] {});
    Session session{{t.state, t.files, ui, *t.collator}, ui};
    Form1 form1(session);
    // Both of Restore's names propose that one file: the dialogs take it, the command refuses it.
    t.state.SeparatedPath = t.state.NumberedPath = folder.file("sep.ini");
    form1.show();
    form1.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
    ClickAt(form1, Child<QPushButton>(form1, "Command4"));
    ASSERT_NE(form1.form3(), nullptr) << "the clicks reach the buttons when no command runs";
    QTest::mouseClick(&Child<QPushButton>(*form1.form3(), "Command1"), Qt::LeftButton);

    struct WhileWaiting {
        bool shown = false;
        int dialogsShown = 0;
        bool helpShown = false;
        bool ended = false;
    };
    std::vector<WhileWaiting> seen(3);
    std::function<void(std::size_t)> answer = [&](std::size_t step) {
        WhenModal([&, step](QWidget& modal) {
            WhileWaiting& waiting = seen[step];
            waiting.shown = true;
            for (const char* button : {"Command1", "Command2", "Command4", "Command3"}) {
                ClickAt(form1, Child<QPushButton>(form1, button));
            }
            QApplication::processEvents();
            waiting.dialogsShown = ShownDialogs();
            waiting.helpShown = form1.form3()->isVisible();
            waiting.ended = ui.ended();
            if (step + 1 < seen.size()) {
                answer(step + 1);  // looks for the next one once this one is gone
            }
            if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                box->button(QMessageBox::Ok)->click();
            } else {
                static_cast<QDialog&>(modal).accept();
            }
        });
    };
    answer(0);
    QTest::mouseClick(&Child<QPushButton>(form1, "Command2"), Qt::LeftButton);

    for (std::size_t step = 0; step < seen.size(); ++step) {
        SCOPED_TRACE(step == 0 ? "open dialog" : step == 1 ? "save dialog" : "message box");
        EXPECT_TRUE(seen[step].shown);
        EXPECT_EQ(seen[step].dialogsShown, 1) << "no second command";
        EXPECT_FALSE(seen[step].helpShown);
        EXPECT_FALSE(seen[step].ended) << "Cancel did not end the program";
    }
    EXPECT_FALSE(ui.ended());
    EXPECT_TRUE(form1.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form1));
    EXPECT_EQ(QApplication::focusWidget(), &Child<QPushButton>(form1, "Command2"));
}

}  // namespace
}  // namespace mirquet

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
