#include "ui/win32/win32_sync_window.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ui/layout.h"
#include "ui/win32/win32_conflict_list.h"

namespace mirquet {
namespace {

// The controls of layout::kForm4 by what they do.
constexpr std::string_view kThisField = "Text1";
constexpr std::string_view kOtherField = "Text2";
constexpr std::string_view kBrowseThis = "Command1";
constexpr std::string_view kBrowseOther = "Command2";
constexpr std::string_view kSynchronise = "Command3";
constexpr std::string_view kStatus = "Label3";
constexpr std::string_view kList = "List1";
constexpr std::string_view kChooseThis = "Command4";
constexpr std::string_view kChooseOther = "Command5";
constexpr std::string_view kAllThis = "Command6";
constexpr std::string_view kAllOther = "Command7";
constexpr std::string_view kApply = "Command8";
constexpr std::string_view kClose = "Command9";

std::string_view FieldOf(SyncCopy copy) {
    return copy == SyncCopy::This ? kThisField : kOtherField;
}

std::string& PathOf(SyncWindowModel& model, SyncCopy copy) {
    return copy == SyncCopy::This ? model.thisPath : model.otherPath;
}

// True when the model holds a sync, prepared and not yet applied.
bool Prepared(const SyncWindowModel& model) {
    return model.canApply() || !model.conflicts().empty();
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

std::string InternalError(const std::exception& error) {
    return std::string("The sync stopped on an internal error:\n") + error.what();
}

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
        entry(kThisField, [this] { fieldChanged(SyncCopy::This); }),
        entry(kOtherField, [this] { fieldChanged(SyncCopy::Other); }),
        entry(kBrowseThis, [this] { browse(SyncCopy::This); }),
        entry(kBrowseOther, [this] { browse(SyncCopy::Other); }),
        entry(kSynchronise, [this] { synchronise(); }),
        entry(kList, [this] { selectionChanged(); }),
        entry(kChooseThis, [this] { choose(SyncChoice::This); }),
        entry(kChooseOther, [this] { choose(SyncChoice::Other); }),
        entry(kAllThis, [this] { chooseAll(SyncChoice::This); }),
        entry(kAllOther, [this] { chooseAll(SyncChoice::Other); }),
        entry(kApply, [this] { apply(); }),
        entry(kClose, [this] { close(); }),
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
            owner_.showInternalError(InternalError(error));
            window_.activate(kSynchronise);
        }
    };
}

HWND Win32SyncWindow::list() const {
    return window_.control(kList);
}

void Win32SyncWindow::open() {
    try {
        openAfresh();
    } catch (const std::exception& error) {
        owner_.showInternalError(InternalError(error));
        close();
    }
}

void Win32SyncWindow::openAfresh() {
    model_.emplace(session_, storeFolder_);
    model_->propose();
    // The fields show the model's paths, which the model then holds already.
    window_.setText(kThisField, model_->thisPath);
    window_.setText(kOtherField, model_->otherPath);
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
    window_.activate(copy == SyncCopy::This ? kBrowseThis : kBrowseOther);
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
    window_.activate(!model_->conflicts().empty() ? kChooseThis
                     : model_->canApply()         ? kApply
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
    window_.activate(outcome ? kClose : kSynchronise);
}

void Win32SyncWindow::close() {
    window_.hide();
    owner_.closed();
}

void Win32SyncWindow::dropPreparedSync() {
    if (!Prepared(*model_)) {
        return;
    }
    const std::string thisPath = model_->thisPath;
    const std::string otherPath = model_->otherPath;
    model_.emplace(session_, storeFolder_);
    model_->thisPath = thisPath;
    model_->otherPath = otherPath;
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

// The status line, and which buttons take input: the choice for the selected conflict, the
// choices for all once there are conflicts, Apply once each has its choice.
void Win32SyncWindow::showState() {
    window_.setText(kStatus, model_->status());
    const bool selected = SelectedConflict(list()).has_value();
    const bool conflicts = !model_->conflicts().empty();
    for (const auto& [button, enabled] :
         {std::pair{kChooseThis, selected}, std::pair{kChooseOther, selected},
          std::pair{kAllThis, conflicts}, std::pair{kAllOther, conflicts},
          std::pair{kApply, model_->canApply()}}) {
        window_.setEnabled(button, enabled);
    }
}

}  // namespace mirquet
