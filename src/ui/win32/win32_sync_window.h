// The sync window Form4 on Windows, drawn from layout::kForm4 and driven by SyncWindowModel: the
// fields of both copies with their Browse buttons, Synchronise, the conflicts with the buttons
// that choose for the selected one and for all, Apply (which takes input only once every conflict
// has its choice) and Close, which Esc and closing the window press too. While the model asks or
// reports (a file dialog, a message box), the window takes no input, and gives the focus back to
// the button pressed after it.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "commands/session.h"
#include "ui/sync_window.h"
#include "ui/win32/win32_window.h"

namespace mirquet {

// What the sync window tells the window that opened it.
struct SyncWindowOwner {
    HWND window = nullptr;  // the window that owns the sync window, which stands above it
    std::function<void(const std::string&)> showOutcome;        // the line that Apply gave
    std::function<void(const std::string&)> showInternalError;  // a fault of the program itself
    std::function<void()> closed;                               // the sync window has closed
};

class Win32SyncWindow {
  public:
    // storeFolder keeps the pairs' bases (SyncStoreFolder() in the program).
    Win32SyncWindow(Session& session, std::string storeFolder, SyncWindowOwner owner);

    // Shows the window afresh over its owner: the proposed copies, no conflicts, the focus on
    // Synchronise.
    void open();

    Win32Window& window() { return window_; }

  private:
    std::map<std::string, Win32Window::Action> actions();
    Win32Window::Action guarded(std::function<void()> what);
    void openAfresh();
    void asking(const std::function<void()>& question);
    void browse(SyncCopy copy);
    void fieldChanged(SyncCopy copy);
    void synchronise();
    void selectionChanged();
    void choose(SyncChoice choice);
    void chooseAll(SyncChoice choice);
    void apply();
    void close();
    void dropPreparedSync();
    void showConflicts();
    void select(std::size_t conflict);
    void showState();
    HWND list() const;

    Session& session_;
    std::string storeFolder_;
    SyncWindowOwner owner_;
    std::optional<SyncWindowModel> model_;  // a fresh one each time the window opens
    // True while the window itself fills the list or moves its selection, whose changes on the
    // way (no row selected for a moment) are not the user's.
    bool fillingList_ = false;
    Win32Window window_;
};

}  // namespace mirquet
