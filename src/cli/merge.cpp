// merge: the three-way merge by meaning of BASE, OURS and THEIRS, as a version-control merge
// driver runs it, to OUTPUT or standard output.
#include <optional>
#include <string>
#include <utility>

#include "cli/cli_commands.h"
#include "cli/console_output.h"
#include "document/error_report.h"
#include "merge/merge.h"
#include "platform/files/disk_file_system.h"
#include "platform/files/standard_streams.h"

namespace mirquet::cli {
namespace {

// What the user does with the conflicts the merged file holds, step by step.
void SayConflictSteps() {
    SayFault("the merged file holds conflicts, marked as git marks them; to settle them:");
    SayFault("1. edit the marked blocks, keeping the lines that should stay");
    SayFault("2. mirquet-cli renumber FILE, which numbers the menus 1, 2, 3 ... again");
    SayFault("3. git add FILE");
}

MergeOptions OptionsOf(const Invocation& invocation) {
    MergeOptions options;
    options.allSections = invocation.has("--all-sections");
    if (const auto size = invocation.value("--marker-size")) {
        options.markerSize = std::stoi(*size);
    }
    if (const auto codePage = invocation.value("--code-page")) {
        options.codePage = std::stoi(*codePage);
    }
    return options;
}

}  // namespace

int RunMerge(const Invocation& invocation) {
    const auto& files = invocation.operands;
    const std::optional<std::string> output =
        files.size() > 3 ? std::optional(files[3]) : std::nullopt;
    DiskFileSystem disk;
    const auto base = ReadWhole(disk, files[0], "Ending merge:", "Unable to read the BASE file.");
    const auto ours = ReadWhole(disk, files[1], "Ending merge:", "Unable to read the OURS file.");
    const auto theirs =
        ReadWhole(disk, files[2], "Ending merge:", "Unable to read the THEIRS file.");
    // OURS that is also the output is marked whole rather than left looking merged.
    const bool oursIsOutput = output && disk.sameFile(*output, files[1]);
    if (!ours || ((!base || !theirs) && !oursIsOutput)) {
        return 1;
    }
    const MergeOptions options = OptionsOf(invocation);
    const MergeResult result = base && theirs ? MergeFiles(*base, *ours, *theirs, options)
                                              : MarkedUnmerged(*ours, options);
    for (const std::string& note : result.notes) {
        SayFault(note);
    }
    if (result.conflicted && base && theirs) {
        SayConflictSteps();
    }
    const bool written = output ? ReplaceFile(disk, *output, result.bytes, "Ending merge:")
                                : WriteOutput(result.bytes);
    return written && !result.conflicted && base && theirs ? 0 : 1;
}

}  // namespace mirquet::cli
