// merge: the three-way merge by meaning of BASE, OURS and THEIRS, as a version-control merge
// driver runs it, to OUTPUT or standard output.
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "cli/cli_commands.h"
#include "cli/console_output.h"
#include "cli/console_user_interface.h"
#include "commands/command_flows.h"
#include "merge/merge.h"
#include "platform/files/disk_file_system.h"
#include "platform/files/standard_streams.h"

namespace mirquet::cli {
namespace {

// Shows the report of a fault of the merge as the desktop shows a report, on standard error.
void ShowMergeFault(const ErrorReport& report) {
    ConsoleUserInterface ui(/*assumeYes=*/false, /*interactive=*/false, std::cin,
                            WriteStandardError);
    ui.messageBox(ComposeMessage(report), Buttons::Ok, DefaultButton::First, report.title);
}

// The bytes of the file, or nothing after saying why on standard error. A file over the size
// limit is not read whole, so it is not merged at all.
std::optional<std::string> ReadForMerge(const FileSystem& disk, const std::string& role,
                                        const std::string& path) {
    auto content = disk.read(path);
    std::string reason;
    if (!content) {
        reason = disk.failureReason().empty() ? "It is not an ordinary file" : disk.failureReason();
    } else if (content->bytes.size() > kFileSizeLimit) {
        reason = "The file is larger than 64 MiB";
    } else {
        return std::move(content->bytes);
    }
    ShowMergeFault({.title = "Ending merge:",
                    .message = "Unable to read the " + role + " file.",
                    .file = path,
                    .reason = reason});
    return std::nullopt;
}

MergeOptions OptionsOf(const Invocation& invocation) {
    MergeOptions options;
    options.allSections = invocation.has("--all-sections");
    if (const auto size = invocation.value("--marker-size")) {
        options.markerSize = std::stoi(*size);
    }
    return options;
}

// Puts the merged bytes in place of the output file. False after saying why, as the desktop
// says it of a conversion's output.
bool WriteMergedFile(FileSystem& disk, const std::string& output, std::string_view bytes) {
    const NewOutput file = disk.create(output);
    CommitResult committed{CommitOutcome::Failed, file.refusal};
    if (file.file) {
        file.file->write(bytes);
        committed = file.file->commit();
    }
    if (committed.outcome == CommitOutcome::Done) {
        return true;
    }
    ShowMergeFault(CommitFailureReport("Ending merge:", output, committed));
    return false;
}

}  // namespace

int RunMerge(const Invocation& invocation) {
    const auto& files = invocation.operands;
    const std::optional<std::string> output =
        files.size() > 3 ? std::optional(files[3]) : std::nullopt;
    DiskFileSystem disk;
    const auto base = ReadForMerge(disk, "BASE", files[0]);
    const auto ours = ReadForMerge(disk, "OURS", files[1]);
    const auto theirs = ReadForMerge(disk, "THEIRS", files[2]);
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
    const bool written =
        output ? WriteMergedFile(disk, *output, result.bytes) : WriteOutput(result.bytes);
    return written && !result.conflicted && base && theirs ? 0 : 1;
}

}  // namespace mirquet::cli
