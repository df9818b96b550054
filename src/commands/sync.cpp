#include "commands/sync.h"

#include <stdexcept>
#include <utility>

#include "commands/command_flows.h"
#include "commands/sync_store.h"
#include "document/conflict_markers.h"
#include "merge/change_summary.h"
#include "merge/common_lines.h"
#include "merge/marked_conflicts.h"
#include "merge/merge.h"
#include "platform/files/paths.h"
#include "platform/text/file_forms.h"

namespace mirquet {
namespace {

ErrorReport Fault(std::string message, std::string file, std::string reason = {}) {
    return {.title = std::string(kSyncTitle),
            .message = std::move(message),
            .file = std::move(file),
            .reason = std::move(reason)};
}

// The file read whole, or the report of why it cannot be.
std::variant<FileContent, ErrorReport> ReadCopy(const FileSystem& files, const std::string& path,
                                                std::string message) {
    auto content = files.read(path);
    if (!content) {
        const std::string reason = files.failureReason();
        return Fault(std::move(message), path,
                     reason.empty() ? "It is not an ordinary file" : reason);
    }
    if (content->bytes.size() > kFileSizeLimit) {
        return Fault(std::move(message), path, "The file is larger than 64 MiB");
    }
    const DecodedFile decoded = DecodeFile(content->bytes);
    if (const auto line = ConflictMarkerLine(decoded.text, decoded.form.lineEnd)) {
        ErrorReport report = Fault(
            "The file holds an unresolved merge conflict. Settle the marked blocks, then "
            "synchronise it.",
            path);
        report.lineNumber = *line;
        return report;
    }
    return std::move(*content);
}

MergeResult MergeFor(OwnSide own, const std::string& base, const PreparedSync& sync) {
    MergeOptions options;
    options.allSections = sync.request.allSections;
    options.codePage = sync.request.codePage;
    options.own = own;
    options.versionNames = {"The last sync's result", "THIS (" + sync.request.thisPath + ")",
                            "OTHER (" + sync.request.otherPath + ")"};
    return MergeFiles(base, sync.thisBefore.bytes, sync.otherBefore.bytes, options);
}

std::vector<SyncConflict> ConflictsOf(const std::string& thisMerged,
                                      const std::string& otherMerged) {
    const std::vector<MarkedConflict> marked = MarkedConflicts(thisMerged);
    // Both results differ in volatile sections and form alone, which never conflict.
    if (MarkedConflicts(otherMerged).size() != marked.size()) {
        throw std::logic_error("the two copies' results hold different conflicts");
    }
    std::vector<SyncConflict> conflicts;
    for (const MarkedConflict& conflict : marked) {
        conflicts.push_back({conflict.section, conflict.ours, conflict.theirs});
    }
    return conflicts;
}

// Writes the bytes in place of the file. When the file is one of the copies, the file replaced
// must still be the one that was read.
std::optional<ErrorReport> Replace(FileSystem& files, const std::string& path,
                                   std::string_view bytes,
                                   const std::optional<FileIdentity>& replaces = std::nullopt) {
    const NewOutput output = files.create(path);
    if (!output.file) {
        return CommitFailureReport(std::string(kSyncTitle), path,
                                   {CommitOutcome::Failed, output.refusal});
    }
    if (replaces && output.file->replaces() != replaces) {
        return CommitFailureReport(std::string(kSyncTitle), path,
                                   {CommitOutcome::Failed, std::string(kReplacedSinceCheck)});
    }
    output.file->write(bytes);
    const CommitResult committed = output.file->commit();
    if (committed.outcome != CommitOutcome::Done) {
        return CommitFailureReport(std::string(kSyncTitle), path, committed);
    }
    return std::nullopt;
}

// A copy that changed on disk since it was read is not overwritten.
std::optional<ErrorReport> UnchangedSinceRead(const FileSystem& files, const std::string& path,
                                              const FileContent& before) {
    const auto now = files.read(path);
    if (now && now->bytes == before.bytes && now->identity == before.identity) {
        return std::nullopt;
    }
    return Fault(
        "The file has changed since the sync read it, so neither copy was written. Synchronise "
        "the two copies again.",
        path);
}

// Keeps the copy's content before the sync as its newest previous version, each older one a
// step older, the oldest of kKeptVersions dropped.
std::optional<ErrorReport> KeepPrevious(FileSystem& files, const PairFiles& pair, char letter,
                                        const std::string& copyPath, const std::string& before) {
    for (int age = kKeptVersions - 1; age >= 1; --age) {
        const std::string older = PreviousVersionPath(pair, letter, age, copyPath);
        const auto content = files.isFile(older) ? files.read(older) : std::nullopt;
        if (content) {
            if (auto fault = Replace(files, PreviousVersionPath(pair, letter, age + 1, copyPath),
                                     content->bytes)) {
                return fault;
            }
        }
    }
    return Replace(files, PreviousVersionPath(pair, letter, 1, copyPath), before);
}

struct Settlement {
    std::string thisAfter;
    std::string otherAfter;
};

Settlement Settle(const PreparedSync& sync, std::span<const SyncChoice> choices) {
    if (choices.size() != sync.conflicts.size()) {
        throw std::logic_error("a sync needs one choice for each conflict");
    }
    if (choices.empty()) {
        return {sync.thisMerged, sync.otherMerged};
    }
    std::vector<KeptSide> kept;
    for (const SyncChoice choice : choices) {
        kept.push_back(choice == SyncChoice::This ? KeptSide::Ours : KeptSide::Theirs);
    }
    return {Settled(sync.thisMerged, kept), Settled(sync.otherMerged, kept)};
}

// Both copies as they were read, kept first; the pair's list, so that a user knows its letters.
std::optional<ErrorReport> KeepWhatWas(FileSystem& files, const PreparedSync& sync,
                                       const PairFiles& pair, const Settlement& settled) {
    if (!files.prepareFolder(pair.folder)) {
        return Fault("No folder can be made for the sync's own files.", pair.folder,
                     "The folder cannot be made or written");
    }
    const auto listed = files.isFile(pair.pairList) ? files.read(pair.pairList) : std::nullopt;
    if (!listed || listed->bytes != pair.pairText) {
        if (auto fault = Replace(files, pair.pairList, pair.pairText)) {
            return fault;
        }
    }
    const SyncRequest& request = sync.request;
    if (settled.thisAfter != sync.thisBefore.bytes) {
        if (auto fault = KeepPrevious(files, pair, pair.thisLetter, request.thisPath,
                                      sync.thisBefore.bytes)) {
            return fault;
        }
    }
    if (settled.otherAfter != sync.otherBefore.bytes) {
        return KeepPrevious(files, pair, pair.otherLetter, request.otherPath,
                            sync.otherBefore.bytes);
    }
    return std::nullopt;
}

// Each copy that changes, then the base: a fault before the base leaves the base of the last
// sync, so that the next sync merges the same changes again.
std::optional<ErrorReport> WriteAll(FileSystem& files, const PreparedSync& sync,
                                    const PairFiles& pair, const Settlement& settled) {
    const SyncRequest& request = sync.request;
    if (settled.thisAfter != sync.thisBefore.bytes) {
        if (auto fault =
                Replace(files, request.thisPath, settled.thisAfter, sync.thisBefore.identity)) {
            return fault;
        }
    }
    if (settled.otherAfter != sync.otherBefore.bytes) {
        if (auto fault =
                Replace(files, request.otherPath, settled.otherAfter, sync.otherBefore.identity)) {
            return fault;
        }
    }
    return Replace(files, pair.base, settled.thisAfter);
}

}  // namespace

std::variant<PreparedSync, ErrorReport> PrepareSync(const FileSystem& files,
                                                    const SyncRequest& request) {
    PreparedSync sync;
    sync.request = request;
    const std::string thisAbsolute = files.absolutePath(request.thisPath);
    const std::string otherAbsolute = files.absolutePath(request.otherPath);
    if (thisAbsolute == otherAbsolute || files.sameFile(request.thisPath, request.otherPath)) {
        return Fault(
            "This PC's copy and the other copy are one file. A sync brings two copies "
            "together.",
            request.thisPath);
    }
    auto thisCopy = ReadCopy(files, request.thisPath, "Unable to read this PC's copy.");
    if (auto* fault = std::get_if<ErrorReport>(&thisCopy)) {
        return std::move(*fault);
    }
    auto otherCopy = ReadCopy(files, request.otherPath, "Unable to read the other copy.");
    if (auto* fault = std::get_if<ErrorReport>(&otherCopy)) {
        return std::move(*fault);
    }
    sync.thisBefore = std::move(std::get<FileContent>(thisCopy));
    sync.otherBefore = std::move(std::get<FileContent>(otherCopy));

    const PairFiles pair = PairFilesOf(request.storeFolder, thisAbsolute, otherAbsolute);
    // A first sync stands on what both copies hold alike.
    std::string base;
    sync.firstSync = !files.isFile(pair.base);
    if (sync.firstSync) {
        base = CommonLines(sync.thisBefore.bytes, sync.otherBefore.bytes);
    } else {
        auto read = ReadCopy(files, pair.base, "Unable to read the result of the last sync.");
        if (auto* fault = std::get_if<ErrorReport>(&read)) {
            return std::move(*fault);
        }
        base = std::move(std::get<FileContent>(read).bytes);
    }
    MergeResult forThis = MergeFor(OwnSide::Ours, base, sync);
    MergeResult forOther = MergeFor(OwnSide::Theirs, base, sync);
    sync.notes = std::move(forThis.notes);
    sync.thisMerged = std::move(forThis.bytes);
    sync.otherMerged = std::move(forOther.bytes);
    sync.conflicts = ConflictsOf(sync.thisMerged, sync.otherMerged);
    return sync;
}

SyncOutcome ApplySync(FileSystem& files, const PreparedSync& sync,
                      std::span<const SyncChoice> choices) {
    const Settlement settled = Settle(sync, choices);
    SyncOutcome outcome;
    const SyncRequest& request = sync.request;
    outcome.fault = UnchangedSinceRead(files, request.thisPath, sync.thisBefore);
    if (!outcome.fault) {
        outcome.fault = UnchangedSinceRead(files, request.otherPath, sync.otherBefore);
    }
    const PairFiles pair = PairFilesOf(request.storeFolder, files.absolutePath(request.thisPath),
                                       files.absolutePath(request.otherPath));
    if (!outcome.fault) {
        outcome.fault = KeepWhatWas(files, sync, pair, settled);
    }
    if (!outcome.fault) {
        outcome.fault = WriteAll(files, sync, pair, settled);
    }
    if (!outcome.fault) {
        outcome.thisChanges =
            ChangesInWords(sync.thisBefore.bytes, settled.thisAfter, request.allSections);
        outcome.otherChanges =
            ChangesInWords(sync.otherBefore.bytes, settled.otherAfter, request.allSections);
    }
    return outcome;
}

std::string OutcomeSummary(const SyncOutcome& outcome) {
    return "This PC: " + outcome.thisChanges + "; other copy: " + outcome.otherChanges;
}

std::string SyncStoreFolder() {
    return UserDataFolder() + kPathSeparator + "sync";
}

}  // namespace mirquet
