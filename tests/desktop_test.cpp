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
    std::vector<std::string> internalErrors;

    void showHelp() override { ++helpShown; }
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
// their first file dialog (cancelled here, which ends the program), Help shows the help window
// and Cancel ends the program.
TEST(Desktop, EachButtonDoesWhatItsCaptionSays) {
    struct Expected {
        std::string_view button;
        std::string_view caption;
        std::string_view firstDialog;  // empty: none
        int helpShown;
    };
    for (const Expected& e :
         {Expected{"Command1", "Format Wincmd.ini for comparison", "Select input Wincmd.ini file",
                   0},
          Expected{"Command2", "Restore INI format", "Select input separated file", 0},
          Expected{"Command4", "Help", "", 1}, Expected{"Command3", "Cancel", "", 0}}) {
        SCOPED_TRACE(e.button);
        EXPECT_EQ(layout::ControlNamed(layout::kForm1, e.button).text, e.caption);
        TestSession t;
        // The one queued choice is empty, which cancels the first file dialog, so no conversion
        // runs and exactly one dialog is recorded.
        t.ui.choices = {std::nullopt};
        RecordingWindows windows;
        const ButtonAction* wiring = WiringOf(e.button);
        ASSERT_NE(wiring, nullptr);
        Press(t.session, *wiring, windows);
        EXPECT_EQ(windows.helpShown, e.helpShown);
        // Only Help leaves the program running; the two cancelled commands and Cancel end it.
        EXPECT_EQ(t.ui.ended, e.helpShown == 0);
        if (e.firstDialog.empty()) {
            EXPECT_TRUE(t.ui.dialogs.empty());
        } else {
            ASSERT_EQ(t.ui.dialogs.size(), 1U);
            EXPECT_EQ(t.ui.dialogs[0].properties.DialogTitle, e.firstDialog);
        }
        EXPECT_TRUE(windows.internalErrors.empty());
    }
}

TEST(Desktop, FolderLabelShowsTheProgramsFolderAfterItsPrefix) {
    EXPECT_EQ(FolderLabel("/opt/mirquet"), "Exe folder:  /opt/mirquet");
}

}  // namespace
}  // namespace mirquet
