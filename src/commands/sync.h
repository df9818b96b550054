// Two copies of one settings file brought together: this PC's and another (a second PC's, a copy
// on a USB stick or in a cloud folder). The result of the last sync of the pair is the base of the
// next, so that the changes each copy made since then come together as a three-way merge brings
// them. The first sync of a pair has no base: what both copies hold once is kept once, what one
// holds is added, and what they hold differently is a conflict. Both copies get the same result,
// each in its own file form and, unless every section is brought together, with its own volatile
// sections (histories, panels, window positions), which belong to the PC that wrote them. Before a
// copy is replaced its content is kept beside the base, the last five of each copy.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "commands/user_interface.h"
#include "document/error_report.h"
#include "platform/files/file_system.h"

namespace mirquet {

// The title of every report of a sync.
inline constexpr std::string_view kSyncTitle = "Ending sync:";

// The question asked before the first sync of a pair, under its title; No is the default.
inline constexpr std::string_view kFirstSyncTitle = "Synchronise two copies";
inline constexpr std::string_view kFirstSyncQuestion =
    "No earlier sync of these two copies is known, so they are brought together without one: "
    "what both hold alike is kept once, what one of them holds is added, and what they hold "
    "differently is a conflict, for you to settle.\r\rYes goes on; No stops.";

// Asks the question before a pair's first sync, under its title; the answer (Yes goes on).
int16_t AskAboutFirstSync(UserInterface& ui);

struct SyncRequest {
    std::string thisPath;   // this PC's copy
    std::string otherPath;  // the other copy
    // Where the bases and the previous versions are kept: the user's data folder's "sync".
    std::string storeFolder;
    bool allSections = false;  // the volatile sections are brought together too
    int codePage = 0;          // the code page of an 8-bit copy that meets a Unicode one; 0: none
};

// One conflict as the user settles it: the section it stands in and what each copy holds there.
struct SyncConflict {
    std::string section;    // the section's name in brackets, as its header holds it
    std::string thisText;   // this copy's lines there, each ended by LF; empty when it holds none
    std::string otherText;  // the other copy's lines, alike
};

enum class SyncChoice { This, Other };

// A sync read and merged, waiting for a choice for each conflict.
struct PreparedSync {
    SyncRequest request;
    bool firstSync = false;  // no earlier sync of the pair is known
    std::vector<SyncConflict> conflicts;
    std::vector<std::string> notes;  // what the merge says the user should know

    // What Apply writes: each copy as it was read and merged for it, its conflicts marked.
    FileContent thisBefore;
    FileContent otherBefore;
    std::string thisMerged;
    std::string otherMerged;
};

// Reads both copies and the pair's base and merges them; a fault is reported as every fault is
// (the title kSyncTitle, the file, the reason). Nothing is written.
std::variant<PreparedSync, ErrorReport> PrepareSync(const FileSystem& files,
                                                    const SyncRequest& request);

// What Apply did: in place of both copies, each changed as its words say ("3 hotlist entries
// added, 1 setting changed", or "no change"); or the fault that stopped it, without the words.
// After a fault the base stays as it was, so that the next sync goes over the same ground again.
struct SyncOutcome {
    std::optional<ErrorReport> fault;
    std::string thisChanges;
    std::string otherChanges;
};

// Writes each copy with the chosen side of each conflict (one choice each, in their order) and
// its menus numbered anew, then the base. A copy that changed on disk since it was read is not
// overwritten: the sync stops and says so. The previous content of each copy is kept first.
SyncOutcome ApplySync(FileSystem& files, const PreparedSync& sync,
                      std::span<const SyncChoice> choices);

// The outcome as one line: "This PC: 3 hotlist entries added, 1 setting changed; other copy: no
// change".
std::string OutcomeSummary(const SyncOutcome& outcome);

// The folder that keeps the bases and previous versions of every pair: "sync" in the user's data
// folder ($XDG_DATA_HOME/mirquet, else ~/.local/share/mirquet; %LOCALAPPDATA%\Mirquet on
// Windows).
std::string SyncStoreFolder();

}  // namespace mirquet
