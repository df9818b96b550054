#include "ui/win32/win32_sync_window.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ui/layout.h"
#include "ui/win32/win32_conflict_list.h"

namespace mirquet {
namespace {

using layout::kConflictList;
using layout::kSyncAllOther;
using layout::kSyncAllThis;
using layout::kSyncApply;
using layout::kSyncBrowseOther;
using layout::kSyncBrowseThis;
using layout::kSyncChooseOther;
using layout::kSyncChooseThis;
using layout::kSyncClose;
using layout::kSynchronise;
using layout::kSyncOtherField;
using layout::kSyncStatus;
using layout::kSyncThisField;

std::string_view FieldOf(SyncCopy copy) {
    return copy == SyncCopy::This ? kSyncThisField : kSyncOtherField;
}

std::string& PathOf(SyncWindowModel& model, SyncCopy copy) {
    return copy == SyncCopy::This ? model.thisPath : model.otherPath;
}

// The window at its owner's top left corner, moved in as far as it takes to stand whole on the
// owner's monitor.
void PlaceOver(HWND window, HWND owner) {
    RECT ownerPlace{};
    RECT place{};
    GetWindowRect(owner, &ownerPlace);
    GetWindowRect(window, &place);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const int left =
        std::max(area.left, std::min(ownerPlace.left, area.right - (place.right - place.left)));
    const int top =
        std::max(area.top, std::min(ownerPlace.top, area.bottom - (place.bottom - place.top)));
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Keeps the window from input while it lives, as a command keeps the main window.
class InputHeld {
  public:
    explicit InputHeld(Win32Window& window) : window_(window) { window_.setEnabled(false); }
    ~InputHeld() { window_.setEnabled(true); }
    InputHeld(const InputHeld&) = delete;
    InputHeld& operator=(const InputHeld&) = delete;

  private:
    Win32Window& window_;
};

}  // namespace

Win32SyncWindow::Win32SyncWindow(Session& session, std::string storeFolder, SyncWindowOwner owner)
    : session_(session),
      storeFolder_(std::move(storeFolder)),
      owner_(std::move(owner)),
      window_(layout::kForm4, actions(), owner_.window) {}

std::map<std::string, Win32Window::Action> Win32SyncWindow::actions() {
    const auto entry = [this](std::string_view name, std::function<void()> what) {
        return std::pair{std::string(name), guarded(std::move(what))};
    };
    return {
        entry(kSyncThisField, [this] { fieldChanged(SyncCopy::This); }),
        entry(kSyncOtherField, [this] { fieldChanged(SyncCopy::Other); }),
        entry(kSyncBrowseThis, [this] { browse(SyncCopy::This); }),
        entry(kSyncBrowseOther, [this] { browse(SyncCopy::Other); }),
        entry(kSynchronise, [this] { synchronise(); }),
        entry(kConflictList, [this] { selectionChanged(); }),
        entry(kSyncChooseThis, [this] { choose(SyncChoice::This); }),
        entry(kSyncChooseOther, [this] { choose(SyncChoice::Other); }),
        entry(kSyncAllThis, [this] { chooseAll(SyncChoice::This); }),
        entry(kSyncAllOther, [this] { chooseAll(SyncChoice::Other); }),
        entry(kSyncApply, [this] { apply(); }),
        entry(kSyncClose, [this] { close(); }),
    };
}

// The action, run only while the window has a model (it has none until it first opens); an
// internal error that stops it is shown, and the window goes on.
Win32Window::Action Win32SyncWindow::guarded(std::function<void()> what) {
    return [this, what = std::move(what)] {
        if (!model_) {
            return;
        }
        try {
            what();
        } catch (const std::exception& error) {
            owner_.showInternalError(SyncInternalError(error));
            window_.activate(kSynchronise);
        }
    };
}

HWND Win32SyncWindow::list() const {
    return window_.control(kConflictList);
}

void Win32SyncWindow::open() {
    try {
        openAfresh();
    } catch (const std::exception& error) {
        owner_.showInternalError(SyncInternalError(error));
        close();
    }
}

void Win32SyncWindow::openAfresh() {
    model_.emplace(session_, storeFolder_);
    model_->propose();
    // The fields show the model's paths, which the model then holds already.
    window_.setText(kSyncThisField, model_->thisPath);
    window_.setText(kSyncOtherField, model_->otherPath);
    showConflicts();
    showState();
    if (owner_.window != nullptr) {
        PlaceOver(window_.handle(), owner_.window);
    }
    window_.show();
    window_.activate(kSynchronise);
}

// Runs what may show a dialog or a message box; the window takes no input until it has ended.
void Win32SyncWindow::asking(const std::function<void()>& question) {
    const InputHeld held(window_);
    question();
}

void Win32SyncWindow::browse(SyncCopy copy) {
    const std::string before = PathOf(*model_, copy);
    bool chosen = false;
    asking([&] { chosen = model_->browse(copy); });
    if (chosen) {
        const std::string path = PathOf(*model_, copy);
        window_.setText(FieldOf(copy), path);
        if (path != before) {
            dropPreparedSync();
        }
        showState();
    }
    window_.activate(copy == SyncCopy::This ? kSyncBrowseThis : kSyncBrowseOther);
}

// The user typed in the field: the model takes its path. A prepared sync was one of the copies
// as they were named before, and goes.
void Win32SyncWindow::fieldChanged(SyncCopy copy) {
    const std::string path = window_.text(FieldOf(copy));
    if (path == PathOf(*model_, copy)) {
        return;
    }
    PathOf(*model_, copy) = path;
    dropPreparedSync();
    showState();
}

void Win32SyncWindow::synchronise() {
    asking([&] { model_->synchronise(); });
    showConflicts();
    if (!model_->conflicts().empty()) {
        select(0);
    }
    showState();
    window_.activate(!model_->conflicts().empty() ? kSyncChooseThis
                     : model_->canApply()         ? kSyncApply
                                                  : kSynchronise);
}

// The choice for the selected conflict; the next one is selected then, so that one button
// pressed again and again goes down the list.
void Win32SyncWindow::choose(SyncChoice choice) {
    const std::optional<std::size_t> selected = SelectedConflict(list());
    if (!selected) {
        return;
    }
    model_->choose(*selected, choice);
    ShowChoice(list(), *model_, *selected);
    if (*selected + 1 < model_->conflicts().size()) {
        select(*selected + 1);
    }
    showState();
}

// The user selected a conflict, or none: the buttons that choose for it follow.
void Win32SyncWindow::selectionChanged() {
    if (!fillingList_) {
        showState();
    }
}

void Win32SyncWindow::chooseAll(SyncChoice choice) {
    model_->chooseAll(choice);
    for (std::size_t conflict = 0; conflict < model_->conflicts().size(); ++conflict) {
        ShowChoice(list(), *model_, conflict);
    }
    showState();
}

// Writes both copies; the line that says what changed in each is in the status line and in the
// main window. The sync is used up either way.
void Win32SyncWindow::apply() {
    std::optional<std::string> outcome;
    asking([&] { outcome = model_->apply(); });
    showConflicts();
    showState();
    if (outcome) {
        owner_.showOutcome(*outcome);
    }
    window_.activate(outcome ? kSyncClose : kSynchronise);
}

void Win32SyncWindow::close() {
    window_.hide();
    owner_.closed();
}

void Win32SyncWindow::dropPreparedSync() {
    if (!model_->prepared()) {
        return;
    }
    model_->forget();
    showConflicts();
}

void Win32SyncWindow::showConflicts() {
    fillingList_ = true;
    ShowConflicts(list(), *model_);
    fillingList_ = false;
}

void Win32SyncWindow::select(std::size_t conflict) {
    fillingList_ = true;
    SelectConflict(list(), conflict);
    fillingList_ = false;
}

// The status line, and which buttons take input.
void Win32SyncWindow::showState() {
    window_.setText(kSyncStatus, model_->status());
    for (const auto& [button, enabled] :
         SyncButtonStates(*model_, SelectedConflict(list()).has_value())) {
        window_.setEnabled(button, enabled);
    }
}

}  // namespace mirquet
