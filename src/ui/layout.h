// The windows as data: each window's title, size and controls, placed in twips (1/1440 inch),
// with their texts and font. The Qt windows on Linux and the Win32 windows on Windows are both
// built from these tables, so that the layout is written once.
#pragma once

#include <span>
#include <string_view>

namespace mirquet::layout {

// A label, a button, a one-line field holding a file's path, and the list of a sync's conflicts
// (a table whose rows the window fills).
enum class Kind { Label, Button, Field, ConflictList };

// A control's place in its window: left, top, width and height in twips.
struct Twips {
    int left;
    int top;
    int width;
    int height;
};

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view text;  // UTF-8
    Twips place;
    bool bold = false;
};

struct Window {
    std::string_view name;
    std::string_view title;
    int width;                          // of the client area, in twips
    int height;                         // of the client area, in twips
    std::span<const Control> controls;  // in tab order among the buttons
    std::string_view cancelButton;      // the button that Esc and closing the window press
};

// The font of every window: "MS Sans Serif" at 9.6 points, else a sans-serif font of like
// widths, in the order given.
inline constexpr double kFontPoints = 9.6;
inline constexpr std::string_view kFontFamilies[] = {"MS Sans Serif", "Microsoft Sans Serif",
                                                     "Liberation Sans", "Arial", "Helvetica"};

// The main window. Label3 shows kFolderPrefix followed by the program's folder; the outcome
// label, below the buttons, what the last command wrote where.
extern const Window kForm1;
inline constexpr std::string_view kFolderPrefix = "Exe folder:  ";
inline constexpr std::string_view kOutcomeLabel = "Label5";

// The help window.
extern const Window kForm3;

// The sync window: this PC's copy (Text1) and the other copy (Text2) with their Browse buttons,
// Synchronise, the conflicts (List1, columns kConflictColumns) with the buttons that choose for
// the selected one and for all, Apply and Close, and the status line.
extern const Window kForm4;
inline constexpr std::string_view kSyncThisField = "Text1";
inline constexpr std::string_view kSyncOtherField = "Text2";
inline constexpr std::string_view kSyncBrowseThis = "Command1";
inline constexpr std::string_view kSyncBrowseOther = "Command2";
inline constexpr std::string_view kSynchronise = "Command3";
inline constexpr std::string_view kSyncChooseThis = "Command4";
inline constexpr std::string_view kSyncChooseOther = "Command5";
inline constexpr std::string_view kSyncAllThis = "Command6";
inline constexpr std::string_view kSyncAllOther = "Command7";
inline constexpr std::string_view kSyncApply = "Command8";
inline constexpr std::string_view kSyncClose = "Command9";
inline constexpr std::string_view kSyncStatus = "Label3";
inline constexpr std::string_view kConflictList = "List1";
inline constexpr std::string_view kConflictColumns[] = {"Section", "This PC", "Other copy", "Keep"};
enum ConflictColumn : unsigned { kSectionColumn, kThisColumn, kOtherColumn, kKeepColumn };
// The widths of the section's and the choice's columns in twips; the two versions share the rest.
inline constexpr int kSectionColumnTwips = 2160;
inline constexpr int kKeepColumnTwips = 1200;
// What the Keep column shows for an unchosen conflict and for each choice.
inline constexpr std::string_view kKeepNothing = "?";
inline constexpr std::string_view kKeepThis = "This PC";
inline constexpr std::string_view kKeepOther = "Other copy";

// The control of the window with the name; the window has one.
const Control& ControlNamed(const Window& window, std::string_view name);

}  // namespace mirquet::layout
