// merge: the three-way merge by meaning of BASE, OURS and THEIRS, as a version-control merge
// driver runs it, to OUTPUT or standard output.
#include <optional>
#include <string>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// The merge frees large buffers as it goes and then makes others like them. The C library would
// give each back to the system and take fresh pages for the next, each page a page fault; kept,
// they are used again, and the system takes them all back at once when the program ends.
void KeepFreedMemory() {
#if defined(__GLIBC__)
    constexpr int kLargest = 32 * 1024 * 1024;  // the largest threshold the C library takes
    mallopt(M_MMAP_THRESHOLD, kLargest);
    mallopt(M_TRIM_THRESHOLD, kLargest);
#endif
}

MergeOptions OptionsOf(const Invocation& invocation) {
    MergeOptions options;
    options.allSections = invocation.has("--all-sections");
    options.markerSize = invocation.number("--marker-size", options.markerSize);
    options.codePage = invocation.number("--code-page", 0);
    const auto& files = invocation.operands;
    options.versionNames = {"BASE (" + files[0] + ")", "OURS (" + files[1] + ")",
                            "THEIRS (" + files[2] + ")"};
    return options;
}

}  // namespace

int RunMerge(const Invocation& invocation) {
    const auto& files = invocation.operands;
    const std::optional<std::string> output =
        files.size() > 3 ? std::optional(files[3]) : std::nullopt;
    KeepFreedMemory();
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
