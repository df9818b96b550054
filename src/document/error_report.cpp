#include "document/error_report.h"

#include "document/text.h"
#include "platform/text_codecs.h"

namespace mirquet {
namespace {

constexpr std::size_t kDetailLimit = 2000;

// A line shown in a report: its first 2000 characters and "..." when it is longer, so that no
// message box or standard error receives megabytes.
std::string_view Shortened(std::string_view line, std::string& storage) {
    if (line.size() <= kDetailLimit) {
        return line;
    }
    // Characters are code points in UTF-8 text (a UTF-16 file's), else bytes.
    std::size_t end = kDetailLimit;
    if (IsValidUtf8(line)) {
        std::size_t characters = 0;
        for (end = 0; end < line.size() && characters < kDetailLimit; ++characters) {
            end += DecodeUtf8(line, end).length;
        }
        if (end == line.size()) {
            return line;
        }
    }
    storage = std::string(line.substr(0, end)) + "...";
    return storage;
}

void AppendDetail(std::string& text, std::string_view label, std::string_view value) {
    text += "\r\r";
    text += label;
    text += '\r';
    text += value;
}

}  // namespace

std::string ComposeMessage(const ErrorReport& report) {
    std::string text = report.message;
    if (!report.file.empty()) {
        AppendDetail(text, "File:  ", report.file);
    }
    if (report.section) {
        std::string name = "[";
        name += Trim(*report.section);
        name += ']';
        AppendDetail(text, "Keyword section:  ", name);
    }
    std::string storage;
    if (!report.commandLine.empty()) {
        AppendDetail(text, "Command line:  ", Shortened(report.commandLine, storage));
    }
    if (!report.previousLine.empty()) {
        AppendDetail(text, "Previous line (but the order of lines may change after sorting):  ",
                     Shortened(report.previousLine, storage));
    }
    if (report.lineNumber > 0) {
        AppendDetail(text, "Line number (but line numbers change after sorting):  ",
                     std::to_string(report.lineNumber));
    }
    if (!report.reason.empty()) {
        AppendDetail(text, "Reason:  ", report.reason);
    }
    return text;
}

std::optional<std::string> SectionOf(const WorkState& state, int32_t k) {
    if (k == 0) {
        return std::nullopt;
    }
    const bool known = k > 0 && k <= state.SectionName.upper();
    return known ? state.SectionName(k) : std::string{};
}

void ShowReport(WorkSession& session, const ErrorReport& report) {
    session.state.MsgAnswer = session.messages.messageBox(ComposeMessage(report), Buttons::Ok,
                                                          DefaultButton::First, report.title);
}

void ReportError(WorkSession& session, const ErrorReport& report) {
    ShowReport(session, report);
    session.state.ErrorFlag = 1;
}

}  // namespace mirquet
