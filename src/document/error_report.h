// The one way a fault is reported: a message and up to five labelled details, shown in a
// message box with OK under the reporter's title. The report is plain data and turns into text
// in ComposeMessage alone, which the windows and the command-line tool share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/session.h"

namespace mirquet {

struct ErrorReport {
    std::string title{};
    std::string message{};
    std::string file{};                    // each detail is shown when not empty
    std::optional<std::string> section{};  // the section's name, when the report names one
    std::string commandLine{};
    std::string previousLine{};
    int32_t lineNumber = 0;  // shown when greater than 0
    std::string reason{};    // why a file could not be opened, read or written, as the files
                             // give it: the system's words, or the program's own refusal
};

// The longest detail shown, in characters: no message box or standard error receives megabytes.
inline constexpr std::size_t kDetailLimit = 2000;

// The detail's first kDetailLimit characters and "..." when it is longer, else the detail.
// Characters are code points in UTF-8 text, else bytes.
std::string Shortened(std::string_view detail);

// The message followed by each detail that is shown, in the order file, section, command line,
// previous line, line number, reason (always the last, for every fault that has one): CR, CR, the
// label, CR, the value. CR is the single character 13. A file, section name, command line,
// previous line or reason longer than 2000 characters shows as its first 2000 and "..." (a
// section name inside its brackets).
std::string ComposeMessage(const ErrorReport& report);

// The name of section k for a report; an index outside the section table names the empty
// section, and 0 names none.
std::optional<std::string> SectionOf(const WorkState& state, int32_t k);

// Shows the report with the OK button under its title and keeps the answer in MsgAnswer.
void ShowReport(WorkSession& session, const ErrorReport& report);

// Shows the report of a fault that ends the command: as ShowReport, then ErrorFlag is 1.
void ReportError(WorkSession& session, const ErrorReport& report);

// The report of a fault in line i of the line store, in section k: the line, the line above it
// (empty for line 1), the line's number and the section.
ErrorReport LineFault(const WorkState& state, std::string title, std::string message,
                      std::string file, int32_t k, int32_t i);

// Reports a fault in line i of the line store, in section k, that ends the command, as LineFault
// describes it.
void ReportLineFault(WorkSession& session, std::string title, std::string message, std::string file,
                     int32_t k, int32_t i);

}  // namespace mirquet
