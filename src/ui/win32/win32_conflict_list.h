// The list of a sync's conflicts on Windows: a ListView in report mode with the columns
// layout::kConflictColumns, one row per conflict, whole rows selected one at a time. A cell of a
// ListView shows one line, so each version's lines stand in it one after another, " | " between
// them.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/sync_window.h"

namespace mirquet {

// Makes the list, without rows, as the window's control of the id.
HWND CreateConflictList(HWND window, int id);

// Gives the columns their widths in a list of the width (in twips) at the DPI: the section and
// the choice as wide as their words, the two versions sharing the rest.
void PlaceConflictColumns(HWND list, int widthTwips, int dpi);

// Shows the model's conflicts, one row each with its choice, none selected.
void ShowConflicts(HWND list, const SyncWindowModel& model);

// Shows the conflict's choice again as the model holds it.
void ShowChoice(HWND list, const SyncWindowModel& model, std::size_t conflict);

// The selected conflict, or nothing.
std::optional<std::size_t> SelectedConflict(HWND list);

// Selects the conflict alone, and brings its row into view.
void SelectConflict(HWND list, std::size_t conflict);

// True when the list's notification says that a row was selected or no longer is.
bool SelectionChanged(const NMHDR& notification);

// The text of a cell: the lines of the text (each ended by LF) one after another, " | " between
// them.
std::string OneLine(std::string_view text);

}  // namespace mirquet
