// The windows without a display: the offscreen platform, the real widgets, and the command flows
// answered through the scripted services; the real message box and file dialog answered from a
// timer that finds the active modal widget, and clicked at around while they are up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/edited_copies.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "testing/test_session.h"
#include "ui/qt/controls.h"
#include "ui/qt/form1.h"
#include "ui/qt/form3.h"
#include "ui/qt/form4.h"
#include "ui/qt/qt_user_interface.h"

namespace mirquet {
namespace {

using testing::CrLf;
using testing::TestSession;

// Where the sync window keeps the pairs' bases, in the files in memory.
constexpr const char* kSyncStore = "/data/mirquet/sync";

// Finds a control by its object name and type. A child of another type counts as missing, just as
// a wrong name does, and both throw with the name, since a reference cannot say "not found". The
// search stays with direct children, so widgets inside a child, such as the parts of a table,
// cannot match.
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
    // The timer fires from an event loop, not from here. Call WhenModal before the call that opens
    // the modal widget: that call blocks, and its own event loop then runs the action.
    QTimer::singleShot(0, [action = std::move(action)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            WhenModal(std::move(action));  // not shown yet: look again
            return;
        }
        // The opening call is still waiting while the action runs, so an action has to close the
        // widget, or arrange for that, before the waiting call can return.
        action(*modal);
    });
}

// One expected control: its object name, its shown text, and its place in the window in twips, the
// unit of the layout, not in pixels.
struct Control {
    const char* name;
    QString text;
    int left, top, width, height;
};

// Compares the window and the listed controls with their layout. The twips go through
// TwipsToPixels for this window, so the expectation follows its resolution: at 96 dpi a pixel is
// 15 twips, and a width of 3372 is about 225 pixels. Wrong values are reported one by one without
// stopping, but a missing control throws from Child.
void ExpectLaidOut(QWidget& window, const QString& caption, int width, int height,
                   const std::vector<Control>& controls) {
    EXPECT_EQ(window.windowTitle(), caption);
    EXPECT_EQ(window.size(), QSize(TwipsToPixels(window, width), TwipsToPixels(window, height)));
    for (const Control& c : controls) {
        QWidget& widget = Child<QWidget>(window, c.name);
        QString text;
        if (const auto* label = qobject_cast<QLabel*>(&widget)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<QPushButton*>(&widget)) {
            text = button->text();
        } else if (const auto* field = qobject_cast<QLineEdit*>(&widget)) {
            text = field->text();
        } else {
            // What is no label, button or field has to be the table. Its text stays empty here, so
            // a table is listed with "".
            EXPECT_NE(qobject_cast<QTableWidget*>(&widget), nullptr) << c.name;
        }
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
    // Qt's focus chain is a ring, so the walk ends when it is back at the first widget. That
    // widget must belong to the window.
    do {
        // The focus policy leaves out the labels. Whether a widget is enabled is not asked, so
        // greyed buttons are listed too, as the sync window's Command4 to Command8 are before a
        // sync is prepared.
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->window() == &window) {
            names.push_back(widget->objectName().toStdString());
        }
        widget = widget->nextInFocusChain();
    } while (widget != &first);
    return names;
}

// The members depend on their order: form1 is built from t.session, so t has to be declared before
// it and is destroyed after it, and the environment variable is dealt with before both.
class QtWindows : public ::testing::Test {
  protected:
    // This body runs after form1 is built, yet the layout test finds the folder in Label3 once the
    // window is shown. The form must therefore go on reading the folder after its constructor.
    QtWindows() { t.ui.folder = "/opt/mirquet"; }
    const testing::ScopedEnvironment commanderIni{"COMMANDER_INI", std::nullopt};
    TestSession t;
    Form1 form1{t.session, kSyncStore};
};

TEST_F(QtWindows, MainWindowIsLaidOutInTwips) {
    form1.show();
    ExpectLaidOut(
        form1, "Enable Comparing Wincmd.ini files", 7188, 7080,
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
         {"Command5", "Synchronise two copies", 1680, 4680, 3372, 375},
         {"Label6",
          "The third button brings two copies of Wincmd.ini or a button bar together, this PC's "
          "and another, and writes the result to both.",
          120, 5040, 6852, 732},
         {"Command4", "Help", 1200, 6120, 1932, 492},
         {"Command3", "Cancel", 3600, 6120, 1932, 492},
         {"Label5", "", 120, 6720, 6972, 252}});
    QPushButton& command1 = Child<QPushButton>(form1, "Command1");
    // The order follows the window from top to bottom, not the numbers in the names: Command5
    // stands between Command2 and the bottom row.
    EXPECT_EQ(
        TabOrder(form1, command1),
        (std::vector<std::string>{"Command1", "Command2", "Command5", "Command4", "Command3"}));
    // The window's own focusWidget answers even when the window is not active.
    // QApplication::focusWidget, used in other tests, needs an active window first.
    EXPECT_EQ(form1.focusWidget(), &command1);
    EXPECT_DOUBLE_EQ(form1.font().pointSizeF(), 9.6);
}

// Where two controls overlap, the one that shows: a button above a label, as the twips let
// Label1 overlap the bottom edge of Command1 by a pixel, and a later label above an earlier one.
int ExpectOverlapsShowTheRightControl(QWidget& window, const layout::Window& layout) {
    // The count goes back to the caller, who asks for at least one overlap. Without that, a layout
    // with no overlaps would pass with nothing compared.
    int overlaps = 0;
    for (std::size_t first = 0; first < layout.controls.size(); ++first) {
        // Starting after the first index takes each pair once and always with the earlier control
        // first, which the choice of the upper one below relies on.
        for (std::size_t second = first + 1; second < layout.controls.size(); ++second) {
            const layout::Control& earlier = layout.controls[first];
            const layout::Control& later = layout.controls[second];
            QWidget& earlierWidget = ControlOf<QWidget>(window, earlier.name);
            QWidget& laterWidget = ControlOf<QWidget>(window, later.name);
            // The intersection of the two rectangles. Controls that lie side by side without a
            // shared pixel give an empty one and are passed over.
            const QRect both = earlierWidget.geometry() & laterWidget.geometry();
            if (both.isEmpty()) {
                continue;
            }
            ++overlaps;
            // Later controls lie on top by default, so the one exception is an earlier button
            // under a later label. A button that comes after a label wins by its place already.
            QWidget& above =
                earlier.kind == layout::Kind::Button && later.kind == layout::Kind::Label
                    ? earlierWidget
                    : laterWidget;
            // childAt finds visible children alone, so the window must be shown before this
            // function is called. The middle of the shared area stands for the whole of it.
            EXPECT_EQ(window.childAt(both.center()), &above)
                << earlier.name << " and " << later.name;
        }
    }
    return overlaps;
}

TEST_F(QtWindows, OverlappingControlsShowTheButtonOrTheLaterLabel) {
    form1.show();
    // Command1 ends at 1080 + 375 = 1455 twips and Label1 starts at 1440, so they share 15 twips,
    // one pixel at 96 dpi.
    EXPECT_GE(ExpectOverlapsShowTheRightControl(form1, layout::kForm1), 1)
        << "Label1 touches the bottom edge of Command1";
    QTest::mouseClick(&Child<QPushButton>(form1, "Command4"), Qt::LeftButton);
    ASSERT_NE(form1.form3(), nullptr);
    // Label4 ends at 360 + 1095 = 1455 twips, while Label3 starts at 1320.
    EXPECT_GE(ExpectOverlapsShowTheRightControl(*form1.form3(), layout::kForm3), 1)
        << "Label4 reaches into Label3";
}

TEST_F(QtWindows, HelpWindowIsLaidOutInTwips) {
    form1.show();
    QTest::mouseClick(&Child<QPushButton>(form1, "Command4"), Qt::LeftButton);
    // The help window does not exist until Help is first pressed, so the pointer is checked before
    // it is followed.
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
          "defaults when it is run again.  They are stored in ~/.config/mirquet/Mirquet.cfg, "
          "or in $XDG_CONFIG_HOME/mirquet where that is set (beside the program where its "
          "folder can be written).",
          240, 1320, 6855, 1335},
         {"Label2",
          "You can use this program for Total Commander's .BAR (buttonbar) files, although the "
          "initial default filenames provided by this program are oriented toward Wincmd.ini "
          "files.",
          240, 2760, 6855, 735},
         {"Command1", "OK", 2880, 4080, 1332, 492}});
    EXPECT_TRUE(Child<QLabel>(form3, "Label1").font().bold());
    EXPECT_FALSE(Child<QLabel>(form3, "Label4").font().bold());
    // The walk starts at the one button and comes back to it with no other name, so the labels
    // take no focus.
    EXPECT_EQ(TabOrder(form3, Child<QPushButton>(form3, "Command1")),
              (std::vector<std::string>{"Command1"}));
}

TEST_F(QtWindows, HelpAndOkGoBackAndForthWithOneHelpWindow) {
    form1.show();
    // The first round leaves help by its button, the second by Esc. The same pointer after each
    // shows that the window is hidden and used again, not built anew.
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
    // Esc and closing end the program in the main window, so this checks that the help window's
    // own Esc and close did not do the same.
    EXPECT_FALSE(t.ui.ended);
}

TEST_F(QtWindows, EscapeOrCancelOrClosingEndsTheProgram) {
    form1.show();
    QTest::keyClick(&Child<QPushButton>(form1, "Command1"), Qt::Key_Escape);  // reaches the window
    EXPECT_TRUE(t.ui.ended);

    // The ended flag of the first session is set by now and would hide a failure, so the next way
    // out gets a session and a window of its own, as does the third.
    TestSession other;
    Form1 second(other.session, kSyncStore);
    second.show();
    QTest::mouseClick(&Child<QPushButton>(second, "Command3"), Qt::LeftButton);
    EXPECT_TRUE(other.ui.ended);

    TestSession third;
    Form1 closing(third.session, kSyncStore);
    closing.show();
    closing.close();
    EXPECT_TRUE(third.ui.ended);
}

// Enter and Space press the focused button, at the start and after Tab, as in a dialog box;
// with the focus on no button, Enter presses none.
TEST_F(QtWindows, EnterAndSpacePressTheFocusedButtonOnly) {
    form1.show();
    // Key presses sent to a null widget go to the application's focused widget, and there is one
    // only while a window is active.
    form1.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
    // The title of the first dialog tells which button was pressed: no Tab stays on Command1,
    // which asks for a Wincmd.ini, and one Tab leads to Command2, which asks for a separated file.
    // Key_Return is the main Enter key and Key_Enter the one on the keypad.
    for (const auto& [tabs, key, title] :
         {std::tuple{0, Qt::Key_Return, "Select input Wincmd.ini file"},
          std::tuple{0, Qt::Key_Enter, "Select input Wincmd.ini file"},
          std::tuple{0, Qt::Key_Space, "Select input Wincmd.ini file"},
          std::tuple{1, Qt::Key_Return, "Select input separated file"},
          std::tuple{1, Qt::Key_Space, "Select input separated file"}}) {
        SCOPED_TRACE(std::to_string(tabs) + " Tab, key " + std::to_string(key));
        // Puts the focus back to the start, as the case before may have left it on Command2.
        Child<QPushButton>(form1, "Command1").setFocus();
        for (int tab = 0; tab < tabs; ++tab) {
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);  // to the focused widget
        }
        // Cleared for each case, so that the count of one below belongs to this key press alone.
        t.ui.dialogs.clear();
        t.ui.choices = {std::nullopt};  // the command ends at its first dialog
        QTest::keyClick(static_cast<QWidget*>(nullptr), key);
        ASSERT_EQ(t.ui.dialogs.size(), 1U);
        EXPECT_EQ(t.ui.dialogs[0].properties.DialogTitle, title);
    }
    t.ui.dialogs.clear();
    // The window itself takes the focus, which takes it from the buttons. The next check makes
    // sure of that, or Enter would press the button focused last.
    form1.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &form1);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_TRUE(t.ui.dialogs.empty()) << "no button is the default when none has the focus";
}

TEST_F(QtWindows, BothCommandsRunFromTheirButtons) {
    // The entries are out of order on purpose: b before a, and menu2 before menu1, so that a plain
    // copy of the file could not pass.
    t.fileSystem.files["/w/Wincmd.ini"] =
        CrLf({"[Configuration]", "b=2", "a=1", "[DirMenu]", "menu2=y", "menu1=x"});
    // The answers are used up in order, one for each dialog: the input first, then the output.
    t.ui.choices = {"/w/Wincmd.ini", "/w/sep.ini"};
    form1.show();
    QTest::mouseClick(&Child<QPushButton>(form1, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(form1.focusWidget(), &Child<QPushButton>(form1, "Command1"));
    // The keywords are sorted and the menu entries put in the order of their numbers. The numbers
    // are gone and a line of one space stands before each entry: menu1=x becomes " " and "menu=x".
    EXPECT_EQ(t.fileSystem.files["/w/sep.ini"],
              CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", " ", "menu=x", " ", "menu=y"}));
    QLabel& outcome = Child<QLabel>(form1, "Label5");
    EXPECT_EQ(outcome.text(), "Written: /w/sep.ini (formatted for comparison)");

    // The output of the first command is the input of the second, so the two are tried as a chain.
    t.ui.choices = {"/w/sep.ini", "/w/num.ini"};
    QTest::mouseClick(&Child<QPushButton>(form1, "Command2"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(form1.focusWidget(), &Child<QPushButton>(form1, "Command2"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form1));
    // Restoring numbers the entries by their place, x as 1 and y as 2. It does not bring back the
    // order of the first file: a stays before b, and menu1 before menu2.
    EXPECT_EQ(t.fileSystem.files["/w/num.ini"],
              CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", "menu1=x", "menu2=y"}));
    EXPECT_EQ(outcome.text(), "Written: /w/num.ini (INI format restored)");
    // Two dialogs for each command make four, so index 2 is the input dialog of the second
    // command.
    ASSERT_EQ(t.ui.dialogs.size(), 4U);
    EXPECT_EQ(t.ui.dialogs[2].properties.DialogTitle, "Select input separated file");

    // A command that writes nothing says nothing: the same file twice, or a fault.
    t.ui.choices = {"/w/sep.ini", "/w/sep.ini"};
    QTest::mouseClick(&Child<QPushButton>(form1, "Command2"), Qt::LeftButton);
    // The label held "Written: /w/num.ini" until now, so an empty text shows that a command which
    // writes nothing also clears the last outcome.
    EXPECT_EQ(outcome.text(), "");
    // A line with no name before its equals sign cannot be formatted. The command then stops
    // before it writes the output.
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
        // No picture of this size is asked for above; the icon must still give one, which QIcon
        // can scale from another size.
        EXPECT_FALSE(window->windowIcon().pixmap(32, 32).isNull());
    }
}

TEST(QtServices, MessageBoxShowsTheTextAndAnswersWithItsCode) {
    QtUserInterface ui([] {});
    // Set up first, as messageBox blocks until the box is answered.
    WhenModal([](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        EXPECT_EQ(box.windowTitle(), "             Warning:");
        EXPECT_EQ(box.text(),
                  QString::fromUtf8("Line one \xC3\xA4\nC:\\Tc\\Wincmd.ini.\nContinue?"));
        // The second of OK and Cancel is Cancel. OK is looked up next to show that the box has
        // both buttons.
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Cancel));
        ASSERT_NE(box.button(QMessageBox::Ok), nullptr);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    // The text comes in as 8-bit characters with CR between the lines, and the box shows Unicode
    // with LF: the byte E4 turns into "ä", which is C3 A4 in UTF-8. The title keeps its leading
    // spaces.
    EXPECT_EQ(ui.messageBox("Line one \xE4\rC:\\Tc\\Wincmd.ini.\rContinue?", Buttons::OkCancel,
                            DefaultButton::Second, "             Warning:"),
              kAnswerCancel);

    WhenModal([](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        // Yes is clicked while No is the default, so the answer has to come from the click and not
        // from the default button.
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
    // This is the object that ShowOpen and ShowSave work with: the properties are set on it
    // beforehand, and the chosen name is read from it afterwards.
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
        // ExistingFile is what kFileMustExist in the flags asks for: the dialog does not accept a
        // name with no file behind it.
        EXPECT_EQ(fileDialog.fileMode(), QFileDialog::ExistingFile);
        // No folder is set anywhere in the test, so the dialog must have taken it from the full
        // path in FileName.
        EXPECT_EQ(fileDialog.directory().absolutePath(),
                  QString::fromStdString(folder.path().string()));
        // QFileDialog makes accept protected, while QDialog has it public, hence the cast. The
        // function is virtual, so the file dialog's own version runs, with its checks of the
        // selected file.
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
        // The pattern *.* turns into *, as a file here needs no dot in its name and *.* would hide
        // those without one.
        EXPECT_EQ(fileDialog.nameFilters(), QStringList{"All files (*)"});
        EXPECT_EQ(fileDialog.acceptMode(), QFileDialog::AcceptSave);
        fileDialog.reject();
    });
    EXPECT_FALSE(ui.ShowSave()) << "a cancelled dialog is an error for the caller";
}

// A click of the mouse at the middle of the button, given to its window as the system gives
// it, so that a modal dialog can keep it from the window.
void ClickAt(QWidget& window, QWidget& button) {
    // The window must have been shown before, since windowHandle is null until its native window
    // exists. A click sent to the button itself would skip the window and with it the check for a
    // modal dialog.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button.mapTo(&window, button.rect().center()));
}

// The shown dialogs and message boxes.
int ShownDialogs() {
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // QFileDialog and QMessageBox both derive from QDialog, so one cast counts them both.
        // Hidden ones are left out, as a dialog can stay in the list after it has closed.
        shown += window->isVisible() && qobject_cast<QDialog*>(window) != nullptr ? 1 : 0;
    }
    return shown;
}

// The real windows and services, on a file in a temporary folder: each of the main window's five
// buttons clicked while the open dialog, the save dialog and then the same-file message of
// Restore are up starts nothing; at the command's end the main window is active, its button
// focused.
TEST(QtModality, NoButtonOfTheMainWindowStartsAnythingWhileACommandWaits) {
    testing::TempFolder folder;
    folder.write("sep.ini", "[Configuration]\r\n");
    TestSession t;
    QtUserInterface ui([] {});
    // The state, files and collator come from the test session, but the user interface is the real
    // one. Its dialogs are real windows, and nothing arrives in t.ui.
    Session session{{t.state, t.files, ui, *t.collator}, ui};
    Form1 form1(session, kSyncStore);
    // Both of Restore's names propose that one file: the dialogs take it, the command refuses it.
    t.state.SeparatedPath = t.state.NumberedPath = folder.file("sep.ini");
    form1.show();
    form1.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
    // The same kind of click with nothing in the way must work. Otherwise the clicks further down
    // could miss the buttons, and the test would pass for that reason.
    ClickAt(form1, Child<QPushButton>(form1, "Command4"));
    ASSERT_NE(form1.form3(), nullptr) << "the clicks reach the buttons when no command runs";
    QTest::mouseClick(&Child<QPushButton>(*form1.form3(), "Command1"), Qt::LeftButton);

    // What was seen while one dialog was up. It is kept for later because the checks are made
    // after the command has ended, outside the dialogs' event loops.
    struct WhileWaiting {
        bool shown = false;
        int dialogsShown = 0;
        bool helpShown = false;
        bool syncShown = false;
        bool ended = false;
    };
    std::vector<WhileWaiting> seen(3);
    // A std::function, as the lambda has to call itself for the next dialog. The step is captured
    // by value, since the parameter is gone by the time the timer fires.
    std::function<void(std::size_t)> answer = [&](std::size_t step) {
        WhenModal([&, step](QWidget& modal) {
            WhileWaiting& waiting = seen[step];
            waiting.shown = true;
            for (const char* button :
                 {"Command1", "Command2", "Command5", "Command4", "Command3"}) {
                ClickAt(form1, Child<QPushButton>(form1, button));
            }
            // Lets anything that the clicks set going come up before the windows are counted.
            QApplication::processEvents();
            waiting.dialogsShown = ShownDialogs();
            // The help window was opened and closed earlier in this test, so the pointer is valid
            // here. The sync window was not, so for that one its mere existence would tell.
            waiting.helpShown = form1.form3()->isVisible();
            waiting.syncShown = form1.form4() != nullptr;
            waiting.ended = ui.ended();
            // Armed before this dialog is answered: the answer lets the command go on to its next
            // dialog, and nothing else would be there to close it.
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
    // The first answer has to be waiting before the click, which does not return until Restore has
    // ended.
    answer(0);
    QTest::mouseClick(&Child<QPushButton>(form1, "Command2"), Qt::LeftButton);

    for (std::size_t step = 0; step < seen.size(); ++step) {
        SCOPED_TRACE(step == 0 ? "open dialog" : step == 1 ? "save dialog" : "message box");
        // A step that was not reached still has the values it started with, and the later checks
        // for false would pass on those, so this one comes first.
        EXPECT_TRUE(seen[step].shown);
        EXPECT_EQ(seen[step].dialogsShown, 1) << "no second command";
        EXPECT_FALSE(seen[step].helpShown);
        EXPECT_FALSE(seen[step].syncShown);
        EXPECT_FALSE(seen[step].ended) << "Cancel did not end the program";
    }
    EXPECT_FALSE(ui.ended());
    EXPECT_TRUE(form1.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form1));
    EXPECT_EQ(QApplication::focusWidget(), &Child<QPushButton>(form1, "Command2"));
}

// The sync window, opened from the main window's third button, on copies in memory.
class QtSyncWindow : public QtWindows {
  protected:
    static constexpr const char* kThis = "/pc/Wincmd.ini";
    static constexpr const char* kOther = "/usb/Wincmd.ini";

    QtSyncWindow() {
        t.fileSystem.files[kThis] =
            CrLf({"[Configuration]", "Editor=notepad.exe", "Lang=1", "[Layout]", "Panels=1"});
        t.fileSystem.files[kOther] =
            CrLf({"[Configuration]", "Editor=vim.exe", "Lang=1", "[Layout]", "Panels=2"});
    }

    // Both copies remembered by an earlier sync, so that the fields propose them.
    void rememberBothCopies() {
        // The settings file lies in the folder that the fixture gives to t.ui. This PC's copy is
        // its first line and the other copy its fourth, with the two names of the main commands
        // between them. Call this before openSyncWindow, which shows the names in the fields.
        t.fileSystem.files["/opt/mirquet/Mirquet.cfg"] =
            CrLf({kThis, "/w/sep.ini", "/w/num.ini", kOther});
    }

    // Opens the window by a click on Command5 and waits until it is active, so that the focus can
    // be checked straight away. The click returns with the window still open: it is modal, but it
    // does not block the caller.
    Form4& openSyncWindow() {
        form1.show();
        form1.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form1));
        ClickAt(form1, Child<QPushButton>(form1, "Command5"));
        if (form1.form4() == nullptr) {
            // The function returns a reference, so gtest's ASSERT macros, which need a void
            // function, cannot stop it here.
            throw std::runtime_error("no sync window");
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(form1.form4()));
        return *form1.form4();
    }

    // The cell must hold an item, as item() gives null for an empty one. Check the row count
    // before asking.
    static std::string Cell(QTableWidget& list, int row, int column) {
        return list.item(row, column)->text().toStdString();
    }
};

TEST_F(QtSyncWindow, SyncWindowIsLaidOutInTwips) {
    rememberBothCopies();
    Form4& form4 = openSyncWindow();
    ExpectLaidOut(form4, "Synchronise two copies", 10800, 7740,
                  {{"Label1", "This PC's copy:", 120, 150, 1800, 252},
                   {"Text1", kThis, 1980, 120, 7200, 315},
                   {"Command1", "Browse...", 9300, 105, 1380, 345},
                   {"Label2", "Other copy:", 120, 570, 1800, 252},
                   {"Text2", kOther, 1980, 540, 7200, 315},
                   {"Command2", "Browse...", 9300, 525, 1380, 345},
                   {"Command3", "Synchronise", 1980, 1020, 2400, 375},
                   {"Label3", "", 120, 1500, 10560, 492},
                   {"List1", "", 120, 2040, 10560, 4200},
                   {"Command4", "This PC", 120, 6360, 1800, 375},
                   {"Command5", "Other copy", 2040, 6360, 1800, 375},
                   {"Command6", "All this PC", 3960, 6360, 1800, 375},
                   {"Command7", "All other copy", 5880, 6360, 1800, 375},
                   {"Command8", "Apply", 7440, 7080, 1500, 492},
                   {"Command9", "Close", 9060, 7080, 1620, 492}});
    QTableWidget& list = Child<QTableWidget>(form4, "List1");
    QStringList headers;
    for (int column = 0; column < list.columnCount(); ++column) {
        headers << list.horizontalHeaderItem(column)->text();
    }
    EXPECT_EQ(headers, (QStringList{"Section", "This PC", "Other copy", "Keep"}));
    EXPECT_EQ(TabOrder(form4, Child<QLineEdit>(form4, "Text1")),
              (std::vector<std::string>{"Text1", "Command1", "Text2", "Command2", "Command3",
                                        "List1", "Command4", "Command5", "Command6", "Command7",
                                        "Command8", "Command9"}));
    EXPECT_EQ(QApplication::focusWidget(), &Child<QPushButton>(form4, "Command3"))
        << "both copies are named: Synchronise";
    // These buttons answer conflicts or write the result, and no sync is prepared yet.
    for (const char* button : {"Command4", "Command5", "Command6", "Command7", "Command8"}) {
        EXPECT_FALSE(Child<QPushButton>(form4, button).isEnabled()) << button;
    }
    // The fields and the list are the sync window's alone.
    QTest::mouseClick(&Child<QPushButton>(form4, "Command9"), Qt::LeftButton);
    // Help can be pressed again because the sync window was closed just before; while it is open,
    // the main window takes no click.
    QTest::mouseClick(&Child<QPushButton>(form1, "Command4"), Qt::LeftButton);
    ASSERT_NE(form1.form3(), nullptr);
    for (QWidget* window : {static_cast<QWidget*>(&form1), static_cast<QWidget*>(form1.form3())}) {
        EXPECT_TRUE(window->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).isEmpty());
        EXPECT_TRUE(window->findChildren<QTableWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    }
}

// While the sync window is open the main window takes no click; closing it by Close, Esc or its
// title bar gives the focus back to Synchronise, and Synchronise opens it again.
TEST_F(QtSyncWindow, SyncWindowIsModalAndGivesTheFocusBackToSynchronise) {
    // The window is opened anew in each round, so the second and third also show that it opens
    // again after Close and after Esc.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way == 0 ? "Close" : way == 1 ? "Esc" : "title bar");
        Form4& form4 = openSyncWindow();
        EXPECT_TRUE(form4.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &form4);
        // One button for each of the checks that follow: Command1 would open a file dialog,
        // Command4 the help window, and Command3 would end the program.
        for (const char* button : {"Command1", "Command4", "Command3"}) {
            ClickAt(form1, Child<QPushButton>(form1, button));
        }
        QApplication::processEvents();
        EXPECT_TRUE(t.ui.dialogs.empty());
        EXPECT_EQ(form1.form3(), nullptr);
        EXPECT_FALSE(t.ui.ended);
        if (way == 0) {
            QTest::mouseClick(&Child<QPushButton>(form4, "Command9"), Qt::LeftButton);
        } else if (way == 1) {
            // The key goes to a button, which has no use for Esc and passes it up to the window.
            QTest::keyClick(&Child<QPushButton>(form4, "Command3"), Qt::Key_Escape);
        } else {
            form4.close();
        }
        EXPECT_FALSE(form4.isVisible());
        EXPECT_TRUE(form1.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form1));
        EXPECT_EQ(QApplication::focusWidget(), &Child<QPushButton>(form1, "Command5"));
    }
    EXPECT_FALSE(t.ui.ended);
}

// Two conflicts, the second of two lines on each side, answered one each way: both copies hold
// the answers, and both windows say what changed.
TEST_F(QtSyncWindow, ConflictsChosenAndAppliedLeaveBothCopiesEqual) {
    t.fileSystem.files[kThis] = CrLf({"[Configuration]", "Editor=notepad.exe", "Lang=1",
                                      "[DirMenu]", "menu1=Home", "cmd1=cd ~"});
    t.fileSystem.files[kOther] = CrLf({"[Configuration]", "Editor=vim.exe", "Lang=1", "[DirMenu]",
                                       "menu1=Home", "cmd1=cd /home/u"});
    Form4& form4 = openSyncWindow();
    EXPECT_EQ(QApplication::focusWidget(), &Child<QLineEdit>(form4, "Text1"))
        << "no copy is named yet";
    // With nothing remembered the fields are empty, so the paths are typed in full.
    QTest::keyClicks(&Child<QLineEdit>(form4, "Text1"), kThis);
    QTest::keyClicks(&Child<QLineEdit>(form4, "Text2"), kOther);
    // The one answer is for the question asked at the first sync of a pair. A further message
    // would show in the count of messages.
    t.ui.answers = {kAnswerYes};
    QTest::mouseClick(&Child<QPushButton>(form4, "Command3"), Qt::LeftButton);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0].title, "Synchronise two copies");

    QTableWidget& list = Child<QTableWidget>(form4, "List1");
    QLabel& status = Child<QLabel>(form4, "Label3");
    QPushButton& apply = Child<QPushButton>(form4, "Command8");
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(status.text(), "2 conflicts: choose This PC or Other copy for each, then Apply.");
    EXPECT_EQ(Cell(list, 0, 0), "[Configuration]");
    EXPECT_EQ(Cell(list, 0, 1), "Editor=notepad.exe");
    EXPECT_EQ(Cell(list, 0, 2), "Editor=vim.exe");
    EXPECT_EQ(Cell(list, 1, 0), "[DirMenu]");
    // The entry that both copies hold differently, its lines one under another.
    EXPECT_EQ(Cell(list, 1, 1), "menu1=Home\ncmd1=cd ~");
    EXPECT_EQ(Cell(list, 1, 2), "menu1=Home\ncmd1=cd /home/u");
    EXPECT_GT(list.rowHeight(1), list.rowHeight(0)) << "the lines one under another";
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Cell(list, row, 3), "?");
    }
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_FALSE(apply.isEnabled());

    // The answer goes to the current row, row 0, and the selection moves on to row 1. The next
    // answer therefore needs no click in the list.
    QTest::mouseClick(&Child<QPushButton>(form4, "Command5"), Qt::LeftButton);
    EXPECT_EQ(Cell(list, 0, 3), "Other copy");
    EXPECT_EQ(Cell(list, 1, 3), "?");
    EXPECT_EQ(list.currentRow(), 1) << "on to the next conflict";
    EXPECT_FALSE(apply.isEnabled());
    QTest::mouseClick(&Child<QPushButton>(form4, "Command4"), Qt::LeftButton);
    EXPECT_EQ(Cell(list, 1, 3), "This PC");
    // Apply waits for the last open row: it was still greyed when one of the two had its answer.
    EXPECT_TRUE(apply.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &apply);

    QTest::mouseClick(&apply, Qt::LeftButton);
    // Row 0 was answered with the other copy and row 1 with this PC, so Editor=vim.exe comes from
    // one side and cmd1=cd ~ from the other.
    const std::string expected = CrLf(
        {"[Configuration]", "Editor=vim.exe", "Lang=1", "[DirMenu]", "menu1=Home", "cmd1=cd ~"});
    EXPECT_EQ(t.fileSystem.files[kThis], expected);
    EXPECT_EQ(t.fileSystem.files[kOther], expected);
    ASSERT_EQ(t.ui.messages.size(), 1U) << "no fault";
    const QString outcome = status.text();
    // On this PC just the Editor line is new, since its own cmd1 was kept: one setting. The text
    // about the other copy is not compared.
    EXPECT_TRUE(outcome.startsWith("This PC: 1 setting changed; other copy: "))
        << outcome.toStdString();
    EXPECT_EQ(Child<QLabel>(form1, "Label5").text(), outcome);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_FALSE(apply.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &Child<QPushButton>(form4, "Command9"));
    // The focus is on Close after Apply, so Enter closes the window.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_FALSE(form4.isVisible());
    EXPECT_EQ(Child<QLabel>(form1, "Label5").text(), outcome) << "kept after the window";
}

// Two copies of a real Wincmd.ini, synchronised once and then edited on both sides, come
// together through the window: every edit in both, the conflict settled as chosen, the left
// panel's state this PC's own.
TEST_F(QtSyncWindow, RealCopiesEditedOnBothSidesHoldEveryEditAfterwards) {
    const testing::EditedCopies copies = testing::EditedRealCopies("ini-003.ini", "[Left]");
    if (copies.original.empty()) {
        GTEST_SKIP() << "the real users' files are not at hand (../shared/corpus/real)";
    }
    // Both sides start from the same bytes. The first sync then has nothing to settle, and Apply
    // can be pressed at once.
    t.fileSystem.files[kThis] = copies.original;
    t.fileSystem.files[kOther] = copies.original;
    rememberBothCopies();
    Form4& form4 = openSyncWindow();
    QPushButton& synchronise = Child<QPushButton>(form4, "Command3");
    QPushButton& apply = Child<QPushButton>(form4, "Command8");
    t.ui.answers = {kAnswerYes};  // the pair's first sync
    QTest::mouseClick(&synchronise, Qt::LeftButton);
    ASSERT_TRUE(apply.isEnabled());
    QTest::mouseClick(&apply, Qt::LeftButton);

    // The edits come after the first Apply, so that the second sync can tell from the kept base
    // which side changed a line. Without a base, each difference would be a conflict, as in the
    // tests with a single sync.
    t.fileSystem.files[kThis] = copies.thisCopy;
    t.fileSystem.files[kOther] = copies.otherCopy;
    QTest::mouseClick(&synchronise, Qt::LeftButton);
    QTableWidget& list = Child<QTableWidget>(form4, "List1");
    // One line was changed differently on the two sides. The other edits are merged without a
    // question.
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(Cell(list, 0, 1), testing::kConflictThis);
    EXPECT_EQ(Cell(list, 0, 2), testing::kConflictOther);
    QTest::mouseClick(&Child<QPushButton>(form4, "Command5"), Qt::LeftButton);
    QTest::mouseClick(&apply, Qt::LeftButton);
    // The count has not grown since the first sync: the pair is known by now, and no fault was
    // reported.
    EXPECT_EQ(t.ui.messages.size(), 1U) << "the first sync's question alone";
    EXPECT_TRUE(testing::SynchronisedWithEveryEdit(
        t.fileSystem.files[kThis], t.fileSystem.files[kOther], testing::kConflictOther));
}

// Browse starts at the name in its field, as typed, and puts the chosen file there; a cancelled
// dialog leaves the field as it was.
TEST_F(QtSyncWindow, BrowsePutsTheChosenFileInItsField) {
    rememberBothCopies();
    Form4& form4 = openSyncWindow();
    QLineEdit& thisCopy = Child<QLineEdit>(form4, "Text1");
    QLineEdit& otherCopy = Child<QLineEdit>(form4, "Text2");
    // Typed at the end of the proposed name, which makes it /usb/Wincmd.ini.bak. The dialog must
    // start from this text and not from the remembered name.
    QTest::keyClicks(&otherCopy, ".bak");
    // The first choice goes to the other copy's dialog; the second stands for a cancelled dialog
    // and goes to this PC's.
    t.ui.choices = {"/stick/Wincmd.ini", std::nullopt};
    QTest::mouseClick(&Child<QPushButton>(form4, "Command2"), Qt::LeftButton);
    EXPECT_EQ(otherCopy.text(), "/stick/Wincmd.ini");
    QTest::mouseClick(&Child<QPushButton>(form4, "Command1"), Qt::LeftButton);
    EXPECT_EQ(thisCopy.text(), kThis);
    ASSERT_EQ(t.ui.dialogs.size(), 2U);
    EXPECT_EQ(t.ui.dialogs[0].properties.DialogTitle, "Select the other copy");
    EXPECT_EQ(t.ui.dialogs[0].properties.FileName, std::string(kOther) + ".bak");
    EXPECT_EQ(t.ui.dialogs[1].properties.DialogTitle, "Select this PC's copy");
    EXPECT_EQ(t.ui.dialogs[1].properties.FileName, kThis);
    EXPECT_TRUE(form4.isVisible());
}

// A file chosen with Browse after Synchronise stays in its field, and the prepared sync, which was
// for the copies named before, goes.
TEST_F(QtSyncWindow, BrowseAfterSynchroniseKeepsTheChosenFileAndDropsTheSync) {
    rememberBothCopies();
    t.fileSystem.files[kThis] = CrLf({"[Configuration]", "Editor=notepad.exe"});
    t.fileSystem.files[kOther] = CrLf({"[Configuration]", "Editor=vim.exe"});
    Form4& form4 = openSyncWindow();
    t.ui.answers = {kAnswerYes};
    QTest::mouseClick(&Child<QPushButton>(form4, "Command3"), Qt::LeftButton);
    QTableWidget& list = Child<QTableWidget>(form4, "List1");
    // Makes sure that a sync is prepared, with its conflict in the list; the empty list further
    // down would otherwise prove nothing.
    ASSERT_EQ(list.rowCount(), 1);
    t.ui.choices = {"/stick/Other.ini"};
    QTest::mouseClick(&Child<QPushButton>(form4, "Command2"), Qt::LeftButton);
    EXPECT_EQ(Child<QLineEdit>(form4, "Text2").text(), "/stick/Other.ini");
    // The list and Apply belong to the copies that were compared. Had they stayed, Apply could
    // write that result over the file just chosen.
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_FALSE(Child<QPushButton>(form4, "Command8").isEnabled());
}

// Enter and Space press the focused button; a field edited after Synchronise drops the prepared
// sync, which was for the copies named before.
TEST_F(QtSyncWindow, TheSyncWindowAnswersTheKeyboard) {
    rememberBothCopies();
    Form4& form4 = openSyncWindow();
    QTableWidget& list = Child<QTableWidget>(form4, "List1");
    // Two answers, as the first sync is dropped before Apply. The pair is still new when
    // Synchronise is pressed again, and the question comes a second time.
    t.ui.answers = {kAnswerYes, kAnswerYes};
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);  // Synchronise
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), &list);

    QLineEdit& other = Child<QLineEdit>(form4, "Text2");
    other.setFocus();
    // Takes the last letter off the path, which leaves /usb/Wincmd.in. The "i" typed below
    // completes it again, so the second sync is for the same two files.
    QTest::keyClick(&other, Qt::Key_Backspace);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(Child<QLabel>(form4, "Label3").text(), "");
    EXPECT_FALSE(Child<QPushButton>(form4, "Command8").isEnabled());
    QTest::keyClick(&other, 'i');
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_EQ(list.rowCount(), 0) << "Enter in a field presses no button";
    // Still the message of the first sync: Enter in the field has not started another one.
    ASSERT_EQ(t.ui.messages.size(), 1U);

    Child<QPushButton>(form4, "Command3").setFocus();
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Enter);
    ASSERT_EQ(list.rowCount(), 2);
    // Synchronise leaves the focus on the list. Four Tabs pass Command4, Command5 and Command6 and
    // stop at Command7.
    for (int tab = 0; tab < 4; ++tab) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), &Child<QPushButton>(form4, "Command7"));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Space);  // All other copy
    EXPECT_EQ(Cell(list, 0, 3), "Other copy");
    EXPECT_EQ(Cell(list, 1, 3), "Other copy");
    // Both rows were answered at one stroke, so Apply is ready and has the focus for the Enter
    // that follows.
    ASSERT_EQ(QApplication::focusWidget(), &Child<QPushButton>(form4, "Command8"));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);  // Apply
    EXPECT_EQ(t.fileSystem.files[kThis], t.fileSystem.files[kOther]);
    // The other copy was kept for both conflicts, so its Editor=vim.exe and Panels=2 are now in
    // this PC's file as well.
    EXPECT_EQ(t.fileSystem.files[kThis],
              CrLf({"[Configuration]", "Editor=vim.exe", "Lang=1", "[Layout]", "Panels=2"}));
    EXPECT_EQ(t.ui.messages.size(), 2U) << "a first sync each time, no fault";
}

}  // namespace
}  // namespace mirquet

// The tests need a main of their own, because a QApplication has to exist before a widget is made
// and must outlive the tests.
int main(int argc, char** argv) {
    // Qt chooses its platform while the QApplication is built, so the variable is set before that.
    // It replaces a value from outside, so the tests do not open windows on a real display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
