/*
 * Carries the commands' results and faults to the standard streams. The functions that write
 * output, read a file whole or replace one show a failure through ShowFault before they return
 * false or nothing, so a caller only has to end with its own exit status. Plain one-line messages
 * go through SayFault instead.
 */
#include "cli/console_output.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>
#include <variant>

#include "cli/command_line.h"
#include "cli/console_user_interface.h"
#include "commands/command_flows.h"
#include "commands/whole_files.h"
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
    auto content = ReadWholeFile(disk, path, title, message);
    if (const auto* fault = std::get_if<ErrorReport>(&content)) {
        ShowFault(*fault);
        return std::nullopt;
    }
    // The variant is a local that is not const, so the bytes are moved to the caller, not copied.
    return std::move(std::get<FileContent>(content).bytes);
}

bool ReplaceFile(FileSystem& disk, const std::string& path, std::string_view bytes,
                 const std::string& title) {
    if (const auto fault = ReplaceWholeFile(disk, path, bytes, title)) {
        ShowFault(*fault);
        return false;
    }
    return true;
}

void ShowFault(const ErrorReport& report) {
    // An Ok box returns before either flag or std::cin is used, so showing a fault never waits for
    // input.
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
    // Operands after the inputs are left out: merge has 3 inputs, so its fourth operand, OUTPUT,
    // is not measured.
    const std::size_t inputs = std::min(invocation.command->inputs, invocation.operands.size());
    for (std::size_t i = 0; i < inputs; ++i) {
        const auto size = disk.size(invocation.operands[i]);
        // A file without a size is skipped. The test for an empty name lets a first file of 0
        // bytes be taken; of two equal sizes the earlier stays.
        if (size && (largest.empty() || *size > largestSize)) {
            largest = invocation.operands[i];
            largestSize = *size;
        }
    }
    constexpr std::uint64_t kMebibyte = 1024 * 1024;
    // Rounds up: 1048576 bytes give 1, 1048577 give 2.
    SayFault("not enough memory to hold " + largest + " (" +
             std::to_string((largestSize + kMebibyte - 1) / kMebibyte) + " MiB)");
    return 1;
}

}  // namespace mirquet::cli
