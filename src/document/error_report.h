// The one way a fault that stops a command is reported: a message and up to five labelled
// details, shown in a message box with OK under the caller's title. The report is plain data
// and turns into text in ComposeMessage alone, which the windows and the command-line tool share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/session.h"

namespace mirquet {

struct ErrorReport {
    std::string title;
    std::string message;
    int32_t lineNumber = 0;              // shown when greater than 0
    std::optional<std::string> section;  // the section's name, when the report names one
    std::string file;                    // the details below are shown when not empty
    std::string commandLine;
    std::string previousLine;
};

// The message followed by each detail that is shown, in the order file, section, command line,
// previous line, line number: CR, CR, the label, CR, the value. CR is the single character 13.
std::string ComposeMessage(const ErrorReport& report);

// Shows the report with the OK button under its title, keeps the answer in MsgAnswer and sets
// ErrorFlag to 1. A section index of 0 names no section.
void ReportError(Session& session, std::string_view title, std::string_view message,
                 int32_t lineNumber, int32_t section, std::string_view file,
                 std::string_view commandLine, std::string_view previousLine);

}  // namespace mirquet
