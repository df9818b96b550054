/*
 * Holds the state of one sync from the proposal of the paths to the writing of both copies,
 * without drawing anything. The usual order is propose, synchronise, a choice for each conflict,
 * then apply. While a sync is prepared, choices_ has one entry per conflict at the same index;
 * forget and apply clear the two together. Both copies are written only in apply, and only once
 * canApply holds.
 */
#include "ui/sync_window.h"

#include <algorithm>
#include <utility>

#include "commands/command_flows.h"
#include "commands/default_names.h"
#include "commands/settings_file.h"
#include "document/error_report.h"
#include "platform/files/paths.h"
#include "ui/layout.h"

namespace mirquet {
namespace {

std::string SettingsPath(Session& session) {
    return SettingsFilePath(session.files.fileSystem(), session.ui.programFolder());
}

// What the status line says once a sync is prepared with the conflicts.
std::string ConflictsStatus(std::size_t conflicts) {
    // One conflict gives "1 conflict: choose ...", two give "2 conflicts: choose ...".
    if (conflicts == 0) {
        return "No conflicts: Apply writes the result to both copies.";
    }
    return std::to_string(conflicts) + (conflicts == 1 ? " conflict" : " conflicts") +
           ": choose This PC or Other copy for each, then Apply.";
}

// True when the user goes on with a sync of two copies that were never synchronised together.
bool AcceptFirstSync(Session& session) {
    // Any answer but Yes declines the sync.
    session.state.MsgAnswer = AskAboutFirstSync(session.ui);
    return session.state.MsgAnswer == kAnswerYes;
}

// Shows what the merge says the user should know, all in one message.
void ShowNotes(Session& session, const std::vector<std::string>& notes) {
    if (notes.empty()) {
        return;
    }
    std::string text;
    for (const std::string& note : notes) {
        // The CR goes between notes and not before the first: "a" and "b" become "a\rb".
        text += (text.empty() ? "" : "\r") + note;
    }
    session.state.MsgAnswer =
        session.ui.messageBox(text, Buttons::Ok, DefaultButton::First, kFirstSyncTitle);
}

}  // namespace

SyncWindowModel::SyncWindowModel(Session& session, std::string storeFolder)
    : session_(session), storeFolder_(std::move(storeFolder)) {}

void SyncWindowModel::propose() {
    WorkState& state = session_.state;
    // Read first, because the remembered paths used below are taken from the session's state.
    ReadSettingsFile(session_, SettingsPath(session_));
    // The order of preference: the file that ExistingCommanderIni gives, then the input remembered
    // in the settings, then the variable's own value. A path may stay empty, and the window then
    // puts the focus in that field.
    if (auto commanderIni = ExistingCommanderIni(session_.files.fileSystem())) {
        thisPath = std::move(*commanderIni);
    } else if (!state.InputIniPath.empty()) {
        thisPath = state.InputIniPath;
    } else {
        thisPath = CommanderIniVariable();
    }
    otherPath = state.OtherCopyPath;
}

bool SyncWindowModel::browse(SyncCopy copy) {
    // A reference, so that the assignment at the end changes the member itself. A prepared sync is
    // not forgotten here; the caller has to do that when true comes back.
    std::string& path = copy == SyncCopy::This ? thisPath : otherPath;
    CommonDialog& dialog = session_.ui.CommonDialog1();
    // The dialog object is shared through the session, so title, name, types and flags are set
    // anew for each use.
    dialog.CancelError = false;
    dialog.DialogTitle = copy == SyncCopy::This ? "Select this PC's copy" : "Select the other copy";
    dialog.FileName = path;
    SetFileTypes(dialog, kSettingsFileTypes);
    dialog.Flags = kFileMustExist;
    if (!session_.ui.ShowOpen()) {
        return false;
    }
    path = dialog.FileName;
    return true;
}

void SyncWindowModel::forget() {
    prepared_.reset();
    choices_.clear();
    status_.clear();
}

bool SyncWindowModel::synchronise() {
    // Done before anything can fail, so each return of false leaves no prepared sync, no choices
    // and an empty status line.
    forget();
    const SyncRequest request{
        .thisPath = thisPath, .otherPath = otherPath, .storeFolder = storeFolder_};
    std::variant<PreparedSync, ErrorReport> result =
        PrepareSync(session_.files.fileSystem(), request);
    if (const auto* fault = std::get_if<ErrorReport>(&result)) {
        ShowReport(session_, *fault);
        return false;
    }
    // A reference into result. The number of conflicts is read from it for the choices and the
    // status line before the move into prepared_ empties it.
    PreparedSync& prepared = std::get<PreparedSync>(result);
    if (prepared.firstSync && !AcceptFirstSync(session_)) {
        return false;
    }
    ShowNotes(session_, prepared.notes);
    choices_.assign(prepared.conflicts.size(), std::nullopt);
    status_ = ConflictsStatus(prepared.conflicts.size());
    prepared_ = std::move(prepared);
    return true;
}

const std::vector<SyncConflict>& SyncWindowModel::conflicts() const {
    // The static empty list lets the method return a reference when nothing is prepared. A
    // reference to a prepared sync's conflicts must not be kept across forget, synchronise or
    // apply.
    static const std::vector<SyncConflict> kNone;
    return prepared_ ? prepared_->conflicts : kNone;
}

std::optional<SyncChoice> SyncWindowModel::choice(std::size_t conflict) const {
    // An index out of range counts as no choice, and choose ignores one in the same way.
    return conflict < choices_.size() ? choices_[conflict] : std::nullopt;
}

void SyncWindowModel::choose(std::size_t conflict, SyncChoice choice) {
    if (conflict < choices_.size()) {
        choices_[conflict] = choice;
    }
}

void SyncWindowModel::chooseAll(SyncChoice choice) {
    std::ranges::fill(choices_, choice);
}

bool SyncWindowModel::canApply() const {
    // all_of is true for an empty list, so a sync without conflicts can be applied at once. For
    // the same reason has_value is needed: with nothing prepared the choices are empty too.
    return prepared_.has_value() &&
           std::ranges::all_of(choices_, [](const auto& choice) { return choice.has_value(); });
}

std::optional<std::string> SyncWindowModel::apply() {
    if (!canApply()) {
        return std::nullopt;
    }
    // canApply has made sure that each choice is there, so the dereference below is valid;
    // chosen[i] belongs to conflict i.
    std::vector<SyncChoice> chosen;
    chosen.reserve(choices_.size());
    for (const std::optional<SyncChoice>& choice : choices_) {
        chosen.push_back(*choice);
    }
    // The sync is taken out before anything is written, so a fault or an exception cannot leave it
    // ready to be applied twice. Moving from an optional leaves it engaged, which is why reset
    // follows.
    const PreparedSync prepared = *std::move(prepared_);
    prepared_.reset();
    choices_.clear();
    const SyncOutcome outcome = ApplySync(session_.files.fileSystem(), prepared, chosen);
    // After a fault the pair is not remembered in the settings file.
    if (outcome.fault) {
        status_ = "Apply stopped: Synchronise again to go on.";
        ShowReport(session_, *outcome.fault);
        return std::nullopt;
    }
    // The pair is remembered once it was synchronised: this PC's copy as the input that Format
    // proposes too, and the other copy beside it; the file's other names are kept as it holds
    // them.
    const std::string settings = SettingsPath(session_);
    ReadSettingsFile(session_, settings);
    // The names come from the sync that was applied, not from the fields' current paths.
    session_.state.InputIniPath = prepared.request.thisPath;
    session_.state.OtherCopyPath = prepared.request.otherPath;
    WriteSettingsFile(session_, settings);
    status_ = OutcomeSummary(outcome);
    return status_;
}

std::string_view KeepText(const std::optional<SyncChoice>& choice) {
    if (!choice) {
        return layout::kKeepNothing;
    }
    return *choice == SyncChoice::This ? layout::kKeepThis : layout::kKeepOther;
}

// With two conflicts, one of them settled and a row selected, the four choice buttons are enabled
// and Apply is not. With a prepared sync without conflicts only Apply is.
std::array<ButtonState, 5> SyncButtonStates(const SyncWindowModel& model, bool conflictSelected) {
    const bool conflicts = !model.conflicts().empty();
    return {{{layout::kSyncChooseThis, conflictSelected},
             {layout::kSyncChooseOther, conflictSelected},
             {layout::kSyncAllThis, conflicts},
             {layout::kSyncAllOther, conflicts},
             {layout::kSyncApply, model.canApply()}}};
}

std::string SyncInternalError(const std::exception& error) {
    return std::string("The sync stopped on an internal error:\n") + error.what();
}

}  // namespace mirquet
