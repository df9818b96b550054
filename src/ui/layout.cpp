/*
 * Holds the wording and position of every control as constant tables and ties each table to a
 * window's title, size and cancel button. A toolkit's window builder walks a table from top to
 * bottom and creates one widget per entry, so the order of the entries decides the tab order as
 * well as what is made. The window descriptions only refer to the tables and string literals,
 * which last as long as the program, so nothing here is copied or freed. Code that needs a single
 * entry looks it up by name within one window.
 */
#include "ui/layout.h"

#include <algorithm>

namespace mirquet::layout {
namespace {

// Where the names of the last files are kept: beside each copy of the program on Windows; on
// other systems, where the program is installed once for all, in the user's own folder.
#ifdef _WIN32
constexpr std::string_view kSettingsHelp =
    "To simplify file management, it helps to use a separate directory for each original "
    "Wincmd.ini file, including the other versions of that file and a copy of this EXE file.  "
    "  Each copy of this EXE file stores the paths and names of the files that it has "
    "processed, and provides them as defaults if the programs are run again.  Those default "
    "file ID's are stored in Mirquet.Cfg.";
#else
// Both branches define the same name, so the help table below needs no condition of its own.
// Either text has to fit Label3 there, which ends at 1320 + 1335 = 2655 twips, just above Label2
// at 2760.
constexpr std::string_view kSettingsHelp =
    "To simplify file management, it helps to use a separate directory for each original "
    "Wincmd.ini file, including the other versions of that file.  The program remembers the "
    "paths and names of the files that it has processed last, and provides them as defaults "
    "when it is run again.  They are stored in ~/.config/mirquet/Mirquet.cfg, or in "
    "$XDG_CONFIG_HOME/mirquet where that is set (beside the program where its folder can be "
    "written).";
#endif

// Label3 and Label5 start empty because the folder and the outcome are filled in at run time. The
// button names must match those in kForm1Buttons, through which each button gets its action.
constexpr Control kForm1Controls[] = {
    {"Label3", Kind::Label, "", {120, 120, 6972, 972}},
    {"Command1", Kind::Button, "Format Wincmd.ini for comparison", {1680, 1080, 3372, 375}},
    {"Label1",
     Kind::Label,
     "The first button sorts the keywords and commands from a Total Commander Wincmd.ini file, "
     "sorts menu lines by item number and type of command, and then removes menu item numbers, "
     "replacing them with separating blank lines.",
     {120, 1440, 6732, 972}},
    {"Command2", Kind::Button, "Restore INI format", {1680, 2760, 3372, 375}},
    {"Label2",
     Kind::Label,
     "The second button restores Directory Hotlist and Start Menu item numbers after you "
     "compare and synchronize Wincmd.ini files.  This step is needed if you want Total "
     "Commander to use a synchronized Wincmd.ini file.  Remember to back up your original "
     "Wincmd.ini file.",
     {120, 3120, 6852, 1212}},
    {"Command5", Kind::Button, "Synchronise two copies", {1680, 4680, 3372, 375}},
    {"Label6",
     Kind::Label,
     "The third button brings two copies of Wincmd.ini or a button bar together, this PC's and "
     "another, and writes the result to both.",
     {120, 5040, 6852, 732}},
    {"Command4", Kind::Button, "Help", {1200, 6120, 1932, 492}},
    {"Command3", Kind::Button, "Cancel", {3600, 6120, 1932, 492}},
    {"Label5", Kind::Label, "", {120, 6720, 6972, 252}},
};

// Browse buttons are centred on their fields: 105 + 345/2 and 120 + 315/2 both give 277.5. The
// right-hand controls share the edge 10680, for example 9300 + 1380, which leaves a margin of 120
// in the window's width of 10800.
constexpr Control kForm4Controls[] = {
    {"Label1", Kind::Label, "This PC's copy:", {120, 150, 1800, 252}},
    {kSyncThisField, Kind::Field, "", {1980, 120, 7200, 315}},
    {kSyncBrowseThis, Kind::Button, "Browse...", {9300, 105, 1380, 345}},
    {"Label2", Kind::Label, "Other copy:", {120, 570, 1800, 252}},
    {kSyncOtherField, Kind::Field, "", {1980, 540, 7200, 315}},
    {kSyncBrowseOther, Kind::Button, "Browse...", {9300, 525, 1380, 345}},
    {kSynchronise, Kind::Button, "Synchronise", {1980, 1020, 2400, 375}},
    {kSyncStatus, Kind::Label, "", {120, 1500, 10560, 492}},
    {kConflictList, Kind::ConflictList, "", {120, 2040, 10560, 4200}},
    {kSyncChooseThis, Kind::Button, "This PC", {120, 6360, 1800, 375}},
    {kSyncChooseOther, Kind::Button, "Other copy", {2040, 6360, 1800, 375}},
    {kSyncAllThis, Kind::Button, "All this PC", {3960, 6360, 1800, 375}},
    {kSyncAllOther, Kind::Button, "All other copy", {5880, 6360, 1800, 375}},
    {kSyncApply, Kind::Button, "Apply", {7440, 7080, 1500, 492}},
    {kSyncClose, Kind::Button, "Close", {9060, 7080, 1620, 492}},
};

// Only the heading gives the last member, which makes it bold; the other entries leave it out and
// get false.
constexpr Control kForm3Controls[] = {
    {"Label1", Kind::Label, "File Management:  ", {240, 120, 3132, 252}, true},
    {"Label4",
     Kind::Label,
     "Comparing and synchronizing Wincmd.ini files involves multiple versions of each "
     "Wincmd.ini file:  (1) the original file; (2) the file formatted for comparison, both "
     "before and after comparison; and (3) the partly- or fully-synchronized file with restored "
     "INI format.  ",
     {240, 360, 6855, 1095}},
    {"Label3", Kind::Label, kSettingsHelp, {240, 1320, 6855, 1335}},
    {"Label2",
     Kind::Label,
     "You can use this program for Total Commander's .BAR (buttonbar) files, although the "
     "initial default filenames provided by this program are oriented toward Wincmd.ini files.",
     {240, 2760, 6855, 735}},
    {"Command1", Kind::Button, "OK", {2880, 4080, 1332, 492}},
};

}  // namespace

// Esc presses Command3, which ends the program. At 96 DPI the width becomes 7188 * 96 / 1440 =
// 479.2, rounded to 479 pixels.
const Window kForm1{"Form1",   "Enable Comparing Wincmd.ini files", 7188, 7080, kForm1Controls,
                    "Command3"};
// Command1 is the OK button here, so Esc acts as OK.
const Window kForm3{"Form3", "Help", 7224, 4704, kForm3Controls, "Command1"};
const Window kForm4{"Form4", "Synchronise two copies", 10800, 7740, kForm4Controls, kSyncClose};

// The name must exist in the window, as the search result is dereferenced without a test. Names
// are unique only within a window: "Command1" finds OK in kForm3 but the first Browse button in
// kForm4. The reference points into the window's own table.
const Control& ControlNamed(const Window& window, std::string_view name) {
    return *std::find_if(window.controls.begin(), window.controls.end(),
                         [name](const Control& control) { return control.name == name; });
}

}  // namespace mirquet::layout
