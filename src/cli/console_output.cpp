#include "cli/console_output.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>

#include "cli/command_line.h"
#include "cli/console_user_interface.h"
#include "commands/command_flows.h"
#include "document/error_report.h"
#include "platform/files/disk_file_system.h"
#include "platform/files/file_system.h"
#include "platform/files/standard_streams.h"

namespace mirquet::cli {

bool WriteOutput(std::string_view bytes) {
    const auto failure = WriteStandardOutput(bytes);
    if (failure) {
        ShowFault({.title = "Ending output:",
                   .message = "Unable to write to standard output.",
                   .reason = *failure});
    }
    return !failure;
}

std::optional<std::string> ReadWhole(const FileSystem& disk, const std::string& path,
                                     const std::string& title, const std::string& message) {
    auto content = disk.read(path);
    std::string reason;
    if (!content) {
        reason = disk.failureReason().empty() ? "It is not an ordinary file" : disk.failureReason();
    } else if (content->bytes.size() > kFileSizeLimit) {
        reason = "The file is larger than 64 MiB";
    } else {
        return std::move(content->bytes);
    }
    ShowFault({.title = title, .message = message, .file = path, .reason = reason});
    return std::nullopt;
}

bool ReplaceFile(FileSystem& disk, const std::string& path, std::string_view bytes,
                 const std::string& title) {
    const NewOutput file = disk.create(path);
    CommitResult committed{CommitOutcome::Failed, file.refusal};
    if (file.file) {
        file.file->write(bytes);
        committed = file.file->commit();
    }
    if (committed.outcome == CommitOutcome::Done) {
        return true;
    }
    ShowFault(CommitFailureReport(title, path, committed));
    return false;
}

void ShowFault(const ErrorReport& report) {
    ConsoleUserInterface ui(/*assumeYes=*/false, /*interactive=*/false, std::cin,
                            WriteStandardError);
    ui.messageBox(ComposeMessage(report), Buttons::Ok, DefaultButton::First, report.title);
}

void SayFault(std::string_view line) {
    WriteStandardError("mirquet-cli: " + Shortened(line) + "\n");
}

int NotEnoughMemory(const Invocation& invocation) {
    const DiskFileSystem disk;
    std::string largest;
    std::uint64_t largestSize = 0;
    const std::size_t inputs = std::min(invocation.command->inputs, invocation.operands.size());
    for (std::size_t i = 0; i < inputs; ++i) {
        const auto size = disk.size(invocation.operands[i]);
        if (size && (largest.empty() || *size > largestSize)) {
            largest = invocation.operands[i];
            largestSize = *size;
        }
    }
    constexpr std::uint64_t kMebibyte = 1024 * 1024;
    SayFault("not enough memory to hold " + largest + " (" +
             std::to_string((largestSize + kMebibyte - 1) / kMebibyte) + " MiB)");
    return 1;
}

}  // namespace mirquet::cli
