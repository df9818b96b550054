// sync: two copies of a settings file brought together, each conflict answered at the terminal
// or all of them by --prefer, and the result written to both.
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/console_output.h"
#include "cli/console_user_interface.h"
#include "commands/sync.h"
#include "document/error_report.h"
#include "platform/files/disk_file_system.h"
#include "platform/files/standard_streams.h"
#include "platform/text/line_splitter.h"

namespace mirquet::cli {
namespace {

// The lines of one side, indented, each cut as a message detail is.
void ShowLines(std::string_view heading, std::string_view lines) {
    std::string text = "  " + std::string(heading) + ":\n";
    if (lines.empty()) {
        text += "    (nothing)\n";
    }
    while (!lines.empty()) {
        const auto [line, taken] = NextLine(lines, LineEnd::Lf);
        text += "    " + Shortened(line) + "\n";
        lines.remove_prefix(taken);
    }
    WriteStandardError(text);
}

void ShowConflict(const std::vector<SyncConflict>& conflicts, std::size_t k) {
    const SyncConflict& conflict = conflicts[k];
    SayFault("conflict " + std::to_string(k + 1) + " of " + std::to_string(conflicts.size()) +
             (conflict.section.empty() ? std::string(", above the first section")
                                       : ", in " + conflict.section));
    ShowLines("this copy", conflict.thisText);
    ShowLines("other copy", conflict.otherText);
}

// The answer typed for a conflict, asked again until it is one; nothing at the input's end.
std::optional<SyncChoice> Ask() {
    for (;;) {
        WriteStandardError("Keep this copy's lines or the other copy's? [t/o] ");
        std::string answer;
        if (!std::getline(std::cin, answer)) {
            WriteStandardError("\n");
            return std::nullopt;
        }
        if (answer == "t" || answer == "this") {
            return SyncChoice::This;
        }
        if (answer == "o" || answer == "other") {
            return SyncChoice::Other;
        }
    }
}

// One choice for each conflict: all of one side by --prefer, else each asked at a terminal.
// Nothing where they cannot all be had, after saying why.
std::optional<std::vector<SyncChoice>> Choices(const Invocation& invocation,
                                               const std::vector<SyncConflict>& conflicts) {
    if (const auto prefer = invocation.value("--prefer")) {
        return std::vector(conflicts.size(),
                           *prefer == "this" ? SyncChoice::This : SyncChoice::Other);
    }
    if (!StandardInputIsTerminal()) {
        for (std::size_t k = 0; k < conflicts.size(); ++k) {
            ShowConflict(conflicts, k);
        }
        if (conflicts.empty()) {
            return std::vector<SyncChoice>();
        }
        SayFault(std::to_string(conflicts.size()) +
                 (conflicts.size() == 1 ? " conflict is" : " conflicts are") +
                 " left, and standard input is not a terminal to answer them at; neither copy "
                 "was written. --prefer this or --prefer other settles all of them.");
        return std::nullopt;
    }
    std::vector<SyncChoice> choices;
    for (std::size_t k = 0; k < conflicts.size(); ++k) {
        ShowConflict(conflicts, k);
        const auto choice = Ask();
        if (!choice) {
            SayFault("the conflicts were not all answered; neither copy was written");
            return std::nullopt;
        }
        choices.push_back(*choice);
    }
    return choices;
}

// The question before a pair's first sync: Yes goes on.
bool FirstSyncAgreed(const Invocation& invocation) {
    ConsoleUserInterface ui(invocation.has("--yes"), StandardInputIsTerminal(), std::cin,
                            WriteStandardError);
    return AskAboutFirstSync(ui) == kAnswerYes;
}

}  // namespace

int RunSync(const Invocation& invocation) {
    DiskFileSystem disk;
    const SyncRequest request{.thisPath = invocation.operands[0],
                              .otherPath = invocation.operands[1],
                              .storeFolder = SyncStoreFolder(),
                              .allSections = invocation.has("--all-sections"),
                              .codePage = invocation.number("--code-page", 0)};
    auto prepared = PrepareSync(disk, request);
    if (const auto* fault = std::get_if<ErrorReport>(&prepared)) {
        ShowFault(*fault);
        return 1;
    }
    const PreparedSync& sync = std::get<PreparedSync>(prepared);
    if (sync.firstSync && !FirstSyncAgreed(invocation)) {
        return 1;
    }
    for (const std::string& note : sync.notes) {
        SayFault(note);
    }
    const auto choices = Choices(invocation, sync.conflicts);
    if (!choices) {
        return 1;
    }
    const SyncOutcome outcome = ApplySync(disk, sync, *choices);
    if (outcome.fault) {
        ShowFault(*outcome.fault);
        return 1;
    }
    return WriteOutput(OutcomeSummary(outcome) + "\n") ? 0 : 1;
}

}  // namespace mirquet::cli
