// What the sync window does, whichever toolkit draws it (layout::kForm4): it proposes the two
// copies and remembers them, prepares the sync when Synchronise is pressed, keeps the choice for
// each conflict and applies them. The Qt and the Win32 windows only show what it holds and pass
// on what the user does; every question and fault reaches the user through the session's
// message box, as for the other commands.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/session.h"
#include "commands/sync.h"

namespace mirquet {

enum class SyncCopy { This, Other };

class SyncWindowModel {
  public:
    // storeFolder keeps the pairs' bases (SyncStoreFolder() in the programs).
    SyncWindowModel(Session& session, std::string storeFolder);

    // The names the fields show first: this PC's copy from COMMANDER_INI, else the input file
    // last used; the other copy last synchronised with it. Reads the settings file.
    void propose();

    // The paths in the fields; the window sets them as the user types.
    std::string thisPath;
    std::string otherPath;

    // Shows the file dialog for the copy's field (.ini and .bar files), starting at its path;
    // true when a file was chosen, which is then in the field.
    bool browse(SyncCopy copy);

    // Reads and merges both copies. A first sync of the pair asks first (Yes goes on); a fault is
    // shown. True when the sync is prepared: its conflicts are listed, each without a choice.
    bool synchronise();

    const std::vector<SyncConflict>& conflicts() const;
    // The choice made for the conflict, or nothing yet.
    std::optional<SyncChoice> choice(std::size_t conflict) const;
    void choose(std::size_t conflict, SyncChoice choice);
    void chooseAll(SyncChoice choice);

    // True when a sync is prepared and not yet applied.
    bool prepared() const { return prepared_.has_value(); }
    // Forgets a prepared sync, its choices and the status line; the copies' names stay. The
    // user named another copy: the sync was for the copies named before.
    void forget();

    // True when a sync is prepared and each of its conflicts has a choice.
    bool canApply() const;

    // Writes both copies and the base, remembers both names in the settings file, and gives the
    // line that says what changed in each copy; nothing after a fault, which was shown. The
    // prepared sync is used up either way.
    std::optional<std::string> apply();

    // The window's status line (layout Label3): what to do next, or what the last Apply did.
    const std::string& status() const { return status_; }

  private:
    Session& session_;
    std::string storeFolder_;
    std::optional<PreparedSync> prepared_;
    std::vector<std::optional<SyncChoice>> choices_;
    std::string status_;
};

// The Keep column's text for a choice (layout::kKeepThis, kKeepOther, or kKeepNothing).
std::string_view KeepText(const std::optional<SyncChoice>& choice);

// Whether each of the buttons that choose and apply takes input: the choice for the selected
// conflict, the choices for all once there are conflicts, Apply once each has its choice.
struct ButtonState {
    std::string_view button;  // its name in layout::kForm4
    bool enabled;
};
std::array<ButtonState, 5> SyncButtonStates(const SyncWindowModel& model, bool conflictSelected);

// What the window says of an internal error that stopped a step of the sync.
std::string SyncInternalError(const std::exception& error);

}  // namespace mirquet
