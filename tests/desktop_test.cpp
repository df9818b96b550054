#include "ui/desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/test_session.h"
#include "ui/layout.h"

namespace mirquet {
namespace {

using testing::TestSession;

// The toolkit's part, recorded.
class RecordingWindows final : public DesktopWindows {
  public:
    int helpShown = 0;
    int syncShown = 0;
    std::vector<std::string> internalErrors;

    void showHelp() override { ++helpShown; }
    void showSync() override { ++syncShown; }
    void showInternalError(const std::string& message) override {
        internalErrors.push_back(message);
    }
};

// Gives a pointer into the wiring table itself, or null when no entry has that name, so callers
// test for null before they use it.
const ButtonAction* WiringOf(std::string_view button) {
    const auto found = std::find_if(std::begin(kForm1Buttons), std::end(kForm1Buttons),
                                    [&](const ButtonAction& b) { return b.button == button; });
    return found == std::end(kForm1Buttons) ? nullptr : found;
}

TEST(Desktop, EveryButtonOfTheMainWindowIsWired) {
    for (const layout::Control& control : layout::kForm1.controls) {
        if (control.kind == layout::Kind::Button) {
            EXPECT_NE(WiringOf(control.name), nullptr) << control.name;
        }
    }
}

// Pressed without a toolkit, each button does what its caption says: the two commands open
// their first file dialog (cancelled here, which ends the program), Synchronise opens the sync
// window, Help shows the help window and Cancel ends the program.
TEST(Desktop, EachButtonDoesWhatItsCaptionSays) {
    struct Expected {
        std::string_view button;
        std::string_view caption;
        std::string_view firstDialog;  // empty: none
        int helpShown;
        int syncShown = 0;
        bool ends = false;
    };
    for (const Expected& e :
         {Expected{"Command1", "Format Wincmd.ini for comparison", "Select input Wincmd.ini file",
                   0, 0, true},
          Expected{"Command2", "Restore INI format", "Select input separated file", 0, 0, true},
          Expected{"Command5", "Synchronise two copies", "", 0, 1},
          Expected{"Command4", "Help", "", 1}, Expected{"Command3", "Cancel", "", 0, 0, true}}) {
        SCOPED_TRACE(e.button);
        EXPECT_EQ(layout::ControlNamed(layout::kForm1, e.button).text, e.caption);
        TestSession t;
        t.ui.choices = {std::nullopt};
        RecordingWindows windows;
        const ButtonAction* wiring = WiringOf(e.button);
        ASSERT_NE(wiring, nullptr);
        Press(t.session, *wiring, windows);
        EXPECT_EQ(windows.helpShown, e.helpShown);
        EXPECT_EQ(windows.syncShown, e.syncShown);
        EXPECT_EQ(t.ui.ended, e.ends);
        if (e.firstDialog.empty()) {
            EXPECT_TRUE(t.ui.dialogs.empty());
        } else {
            ASSERT_EQ(t.ui.dialogs.size(), 1U);
            EXPECT_EQ(t.ui.dialogs[0].properties.DialogTitle, e.firstDialog);
        }
        EXPECT_TRUE(windows.internalErrors.empty());
    }
}

// The three blocks of a button and its label are shaped alike and stand at like distances, each
// block's button as far below the label above it as Help and Cancel are below the last label;
// the outcome line keeps its distances to Help and to the window's bottom edge.
TEST(Desktop, TheMainWindowsThreeBlocksAreShapedAlike) {
    const auto place = [](std::string_view name) {
        return layout::ControlNamed(layout::kForm1, name).place;
    };
    const auto bottom = [&](std::string_view name) { return place(name).top + place(name).height; };
    for (const auto& [button, label] :
         {std::pair{"Command2", "Label2"}, std::pair{"Command5", "Label6"}}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(place(button).left, place("Command1").left);
        EXPECT_EQ(place(button).width, place("Command1").width);
        EXPECT_EQ(place(button).height, place("Command1").height);
        EXPECT_EQ(place(label).left, place("Label1").left);
        EXPECT_EQ(place(label).top - place(button).top,
                  place("Label1").top - place("Command1").top);
    }
    const int gap = place("Command2").top - bottom("Label1");
    EXPECT_EQ(place("Command5").top - bottom("Label2"), gap);
    EXPECT_EQ(place("Command4").top - bottom("Label6"), gap);
    EXPECT_EQ(place("Command3").top, place("Command4").top);
    EXPECT_EQ(place("Label5").top - place("Command4").top, 600);
    EXPECT_EQ(layout::kForm1.height - bottom("Label5"), 108);
}

TEST(Desktop, FolderLabelShowsTheProgramsFolderAfterItsPrefix) {
    EXPECT_EQ(FolderLabel("/opt/mirquet"), "Exe folder:  /opt/mirquet");
}

}  // namespace
}  // namespace mirquet
