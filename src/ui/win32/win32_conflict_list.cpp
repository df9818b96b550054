/*
 * Builds and fills a ListView through window messages, with the sync model as its source.
 * CreateConflictList makes the columns, PlaceConflictColumns sizes them, and ShowConflicts fills
 * the rows, which stand in the order of the model's conflicts. A row's number therefore serves as
 * the conflict's index in ShowChoice, SelectedConflict and SelectConflict. The list keeps its own
 * copy of each text, so the strings passed to it need to live only for the call.
 */
#include "ui/win32/win32_conflict_list.h"

#include <algorithm>
#include <vector>

#include "platform/text/line_splitter.h"
#include "platform/text/windows_text.h"
#include "ui/layout.h"

namespace mirquet {
namespace {

using layout::kKeepColumn;
using layout::kOtherColumn;
using layout::kThisColumn;
// AddRow and the widths in PlaceConflictColumns are written for exactly these four columns.
static_assert(std::size(layout::kConflictColumns) == 4);  // Section first

// The room that the vertical scroll bar and the list's edges take, in twips.
constexpr int kEdgesTwips = 330;

// The ListView's class, which comctl32 registers once asked.
void RegisterListClass() {
    // The static's initialiser runs on the first call only, so later lists do not register the
    // class again.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof controls;
        controls.dwICC = ICC_LISTVIEW_CLASSES;
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)registered;
}

void AddColumn(HWND list, std::size_t column, std::string_view title) {
    // A local copy, since pszText points to non-const characters.
    std::wstring text = Widen(title);
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT | LVCF_SUBITEM;
    header.pszText = text.data();
    header.iSubItem = static_cast<int>(column);
    SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
}

// The row travels in wParam and the column in iSubItem. The row must have been inserted before.
void SetCell(HWND list, std::size_t row, std::size_t column, const std::wstring& text) {
    std::wstring cell = text;
    LVITEMW item{};
    item.iSubItem = static_cast<int>(column);
    item.pszText = cell.data();
    SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

void AddRow(HWND list, std::size_t row, const SyncConflict& conflict) {
    std::wstring section = WidenForDisplay(conflict.section);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(row);
    item.pszText = section.data();
    // Inserting makes the row with its first column, the section; the other columns are subitems
    // and can be set only afterwards.
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SetCell(list, row, kThisColumn, WidenForDisplay(OneLine(conflict.thisText)));
    SetCell(list, row, kOtherColumn, WidenForDisplay(OneLine(conflict.otherText)));
}

// A row of -1 means every row. The mask limits the change to selection and focus, so a state of 0
// clears just those two.
void SetRowState(HWND list, WPARAM row, UINT state) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = state;
    SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

HWND CreateConflictList(HWND window, int id) {
    RegisterListClass();
    // LVS_SHOWSELALWAYS keeps the selected row marked while the focus is on a button. The size is
    // zero here, so the window has to place the list afterwards.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT |
                        LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", style, 0, 0, 0, 0, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    // A mask of 0 in wParam applies all the styles given in lParam.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (std::size_t column = 0; column < std::size(layout::kConflictColumns); ++column) {
        AddColumn(list, column, layout::kConflictColumns[column]);
    }
    return list;
}

void PlaceConflictColumns(HWND list, int widthTwips, int dpi) {
    // Halving drops at most one twip. An inch has 1440 twips, so at 96 DPI the 330 twips kept for
    // the edges come to 22 pixels.
    const int versionTwips =
        (widthTwips - layout::kSectionColumnTwips - layout::kKeepColumnTwips - kEdgesTwips) / 2;
    const int widths[] = {layout::kSectionColumnTwips, versionTwips, versionTwips,
                          layout::kKeepColumnTwips};
    for (std::size_t column = 0; column < std::size(widths); ++column) {
        SendMessageW(list, LVM_SETCOLUMNWIDTH, column, MulDiv(widths[column], dpi, 1440));
    }
}

void ShowConflicts(HWND list, const SyncWindowModel& model) {
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    const std::vector<SyncConflict>& conflicts = model.conflicts();
    for (std::size_t row = 0; row < conflicts.size(); ++row) {
        AddRow(list, row, conflicts[row]);
        // After AddRow, because the Keep cell can be set only in a row that exists.
        ShowChoice(list, model, row);
    }
}

void ShowChoice(HWND list, const SyncWindowModel& model, std::size_t conflict) {
    SetCell(list, conflict, kKeepColumn, Widen(KeepText(model.choice(conflict))));
}

std::optional<std::size_t> SelectedConflict(HWND list) {
    // Starting at -1 searches from the top. The list allows a single selection, so the first hit
    // is the only one; -1 comes back when there is none.
    const LRESULT row =
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0));
    if (row < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

void SelectConflict(HWND list, std::size_t conflict) {
    SetRowState(list, static_cast<WPARAM>(-1), 0);  // every row
    SetRowState(list, conflict, LVIS_SELECTED | LVIS_FOCUSED);
    // FALSE asks for the whole row to be visible, so a partly hidden one is scrolled in.
    SendMessageW(list, LVM_ENSUREVISIBLE, conflict, FALSE);
}

bool SelectionChanged(const NMHDR& notification) {
    if (notification.code != LVN_ITEMCHANGED) {
        return false;
    }
    // The cast is valid only after the check of the code, which tells that the header is the start
    // of an NMLISTVIEW.
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(notification);
    // The XOR leaves the bits that differ, so a change of focus alone gives false. Moving from row
    // 0 to row 1 can report both the loss and the gain, and in between SelectedConflict may give
    // nothing.
    return (change.uChanged & LVIF_STATE) != 0 &&
           ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0;
}

std::string OneLine(std::string_view text) {
    std::string line;
    // A flag instead of a test for an empty result, because the first line may itself be blank:
    // "\nb\n" gives " | b".
    bool first = true;
    while (!text.empty()) {
        auto [piece, taken] = NextLine(text, LineEnd::Lf);
        // The split is at LF, so a line ended by CR LF still carries its CR: "a\r\nb\n" becomes "a
        // | b".
        if (piece.ends_with('\r')) {
            piece.remove_suffix(1);
        }
        line += first ? "" : " | ";
        line += piece;
        first = false;
        text.remove_prefix(taken);
    }
    return line;
}

}  // namespace mirquet
