#include "commands/sync.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "commands/command_flows.h"
#include "commands/sync_store.h"
#include "commands/whole_files.h"
#include "document/conflict_markers.h"
#include "document/work_state.h"
#include "merge/change_summary.h"
#include "merge/common_lines.h"
#include "merge/marked_conflicts.h"
#include "merge/merge.h"
#include "platform/files/paths.h"
#include "platform/text/file_forms.h"
#include "platform/text/line_splitter.h"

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
    auto read = ReadWholeFile(files, path, std::string(kSyncTitle), message);
    auto* content = std::get_if<FileContent>(&read);
    if (content == nullptr) {
        return read;
    }
    const DecodedFile decoded = DecodeFile(content->bytes);
    // What is still being copied or downloaded is often empty; as the other side of a merge, it
    // would empty the other copy.
    if (decoded.text.empty()) {
        return Fault(std::move(message), path, "The file is empty");
    }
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
    options.versionNames = {"The base of the sync", "THIS (" + sync.request.thisPath + ")",
                            "OTHER (" + sync.request.otherPath + ")"};
    return MergeFiles(base, sync.thisBefore.bytes, sync.otherBefore.bytes, options);
}

// The refusal of copies that a merge by meaning cannot read: merged line by line, the results
// would differ in their markers and line ends, and could not be settled as conflicts.
ErrorReport NotByMeaning(const LineMergeCause& cause, const PreparedSync& sync,
                         const PairFiles& pair) {
    const std::array<const std::string*, 3> paths = {&pair.base, &sync.request.thisPath,
                                                     &sync.request.otherPath};
    return Fault("The copies cannot be brought together by their meaning, so neither was written.",
                 *paths[cause.version], "The file " + cause.why);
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

// Writes the bytes in place of one of the sync's own files.
std::optional<ErrorReport> Replace(FileSystem& files, const std::string& path,
                                   std::string_view bytes) {
    return ReplaceWholeFile(files, path, bytes, std::string(kSyncTitle));
}

// Every conflict is settled before a copy is written; a marker left in a result would reach the
// file manager as a setting.
std::optional<ErrorReport> HoldsNoMarker(const DecodedFile& result, const std::string& path) {
    if (const auto line = ConflictMarkerLine(result.text, result.form.lineEnd)) {
        ErrorReport report = Fault(
            "The result for the file would hold a conflict marker, so neither copy was written.",
            path);
        report.lineNumber = *line;
        return report;
    }
    return std::nullopt;
}

// A result that no later sync, and no conversion, could read again is not written: the copies
// could then never be synchronised once more.
std::optional<ErrorReport> WithinLineLimit(const DecodedFile& result, const std::string& path) {
    const LineEnd lineEnd = result.form.lineEnd;
    if (LineCount(result.text, lineEnd, LineEndCount(result.text, lineEnd)) <=
        static_cast<std::size_t>(kMaxLines)) {
        return std::nullopt;
    }
    return Fault("The result for the file would have more than " + std::to_string(kMaxLines) +
                     " lines, which a later sync could not read, so neither copy was written.",
                 path);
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

// True when the newest previous versions of the two copies are the copies as the sync read them.
bool NewestKeptAre(const FileSystem& files, const PairFiles& pair, const PreparedSync& sync) {
    const auto newest = [&](char letter, const std::string& copyPath) {
        const std::string path = PreviousVersionPath(pair, letter, 1, copyPath);
        return files.isFile(path) ? files.read(path) : std::nullopt;
    };
    const auto thisKept = newest(pair.thisLetter, sync.request.thisPath);
    const auto otherKept = newest(pair.otherLetter, sync.request.otherPath);
    return thisKept && otherKept && thisKept->bytes == sync.thisBefore.bytes &&
           otherKept->bytes == sync.otherBefore.bytes;
}

// Both copies as they were read, kept first when the sync changes either; the pair's list, so
// that a user knows its letters.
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
    if (settled.thisAfter == sync.thisBefore.bytes &&
        settled.otherAfter == sync.otherBefore.bytes) {
        return std::nullopt;
    }
    // Both copies, even one that the sync leaves as it is, so that the first previous versions
    // of the two are the copies before one sync, and copied back they undo it.
    const SyncRequest& request = sync.request;
    if (NewestKeptAre(files, pair, sync)) {
        return std::nullopt;  // a sync that failed after keeping them, tried again
    }
    if (auto fault =
            KeepPrevious(files, pair, pair.thisLetter, request.thisPath, sync.thisBefore.bytes)) {
        return fault;
    }
    return KeepPrevious(files, pair, pair.otherLetter, request.otherPath, sync.otherBefore.bytes);
}

constexpr std::string_view kThisUnwritten = "Unable to write this PC's copy.";
constexpr std::string_view kOtherUnwritten = "Unable to write the other copy.";
constexpr std::string_view kBaseUnwritten = "Unable to write the base of the sync.";

// One file that the sync writes: a copy, which must still be the file that was read, or the base.
struct SyncWrite {
    const std::string& path;
    std::string_view bytes;
    std::optional<FileIdentity> replaces;
    std::string_view unwritten;  // the message when it cannot be written
};

// The report of the write that failed, after the writes before it were put in place; it says
// which copies those were.
ErrorReport WriteFailure(const std::vector<SyncWrite>& writes, std::size_t failed, std::size_t done,
                         const CommitResult& result) {
    ErrorReport report = CommitFailureReport(std::string(kSyncTitle), writes[failed].path, result);
    if (result.outcome != CommitOutcome::NotSynced) {
        report.message = std::string(writes[failed].unwritten);
    }
    bool thisDone = false;
    bool otherDone = false;
    for (std::size_t i = 0; i < done; ++i) {
        thisDone = thisDone || writes[i].unwritten == kThisUnwritten;
        otherDone = otherDone || writes[i].unwritten == kOtherUnwritten;
    }
    const std::string_view written = thisDone && otherDone ? " Both copies were written"
                                     : thisDone            ? " This PC's copy was written"
                                     : otherDone           ? " The other copy was written"
                                                           : "";
    if (!written.empty()) {
        report.message += std::string(written) + ": synchronise the two copies again to finish.";
    }
    return report;
}

// Every output is made and written before the first is put in place, so that one that cannot be
// made (a folder, a file of two links) stops the sync before anything is replaced. Then each copy
// that changes, then the base: a fault before the base leaves the base of the last sync, so that
// the next sync merges the same changes again.
std::optional<ErrorReport> WriteAll(FileSystem& files, const PreparedSync& sync,
                                    const PairFiles& pair, const Settlement& settled) {
    const SyncRequest& request = sync.request;
    std::vector<SyncWrite> writes;
    if (settled.thisAfter != sync.thisBefore.bytes) {
        writes.push_back(
            {request.thisPath, settled.thisAfter, sync.thisBefore.identity, kThisUnwritten});
    }
    if (settled.otherAfter != sync.otherBefore.bytes) {
        writes.push_back(
            {request.otherPath, settled.otherAfter, sync.otherBefore.identity, kOtherUnwritten});
    }
    writes.push_back({pair.base, settled.thisAfter, std::nullopt, kBaseUnwritten});
    std::vector<std::unique_ptr<OutputFile>> outputs;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        NewOutput output = files.create(writes[i].path);
        if (!output.file) {
            return WriteFailure(writes, i, 0, {CommitOutcome::Failed, output.refusal});
        }
        if (writes[i].replaces && output.file->replaces() != writes[i].replaces) {
            return WriteFailure(writes, i, 0,
                                {CommitOutcome::Failed, std::string(kReplacedSinceCheck)});
        }
        output.file->write(writes[i].bytes);
        outputs.push_back(std::move(output.file));
    }
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const CommitResult committed = outputs[i]->commit();
        if (committed.outcome != CommitOutcome::Done) {
            return WriteFailure(writes, i, i, committed);
        }
    }
    return std::nullopt;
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
        base = CommonLines(sync.thisBefore.bytes, sync.otherBefore.bytes, request.codePage);
    } else {
        auto read = ReadCopy(files, pair.base, "Unable to read the result of the last sync.");
        if (auto* fault = std::get_if<ErrorReport>(&read)) {
            return std::move(*fault);
        }
        base = std::move(std::get<FileContent>(read).bytes);
    }
    MergeResult forThis = MergeFor(OwnSide::Ours, base, sync);
    MergeResult forOther = MergeFor(OwnSide::Theirs, base, sync);
    for (const MergeResult* result : {&forThis, &forOther}) {
        if (result->byLines) {
            return NotByMeaning(*result->byLines, sync, pair);
        }
    }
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
    const DecodedFile thisResult = DecodeFile(settled.thisAfter);
    const DecodedFile otherResult = DecodeFile(settled.otherAfter);
    outcome.fault = HoldsNoMarker(thisResult, request.thisPath);
    if (!outcome.fault) {
        outcome.fault = HoldsNoMarker(otherResult, request.otherPath);
    }
    if (!outcome.fault) {
        outcome.fault = WithinLineLimit(thisResult, request.thisPath);
    }
    if (!outcome.fault) {
        outcome.fault = WithinLineLimit(otherResult, request.otherPath);
    }
    if (!outcome.fault) {
        outcome.fault = UnchangedSinceRead(files, request.thisPath, sync.thisBefore);
    }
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

int16_t AskAboutFirstSync(UserInterface& ui) {
    return ui.messageBox(kFirstSyncQuestion, Buttons::YesNo, DefaultButton::Second,
                         kFirstSyncTitle);
}

std::string SyncStoreFolder() {
    return UserDataFolder() + kPathSeparator + "sync";
}

}  // namespace mirquet
