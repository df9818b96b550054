/*
 * Builds the text of fault reports and shows them. LineFault gathers the details of a line from
 * the work state, ComposeMessage turns a report into one text with long details cut, and
 * ShowReport puts that in a message box. ReportError goes through ShowReport and then raises
 * ErrorFlag, so a caller that must go on after the message uses ShowReport alone.
 */
#include "document/error_report.h"

#include <utility>

#include "document/text.h"
#include "platform/text/text_codecs.h"

namespace mirquet {
namespace {

void AppendDetail(std::string& text, std::string_view label, std::string_view value) {
    text += "\r\r";
    text += label;
    text += '\r';
    text += value;
}

}  // namespace

// A text has at least as many bytes as characters, so one that is short enough in bytes returns
// without being decoded.
std::string Shortened(std::string_view detail) {
    if (detail.size() <= kDetailLimit) {
        return std::string(detail);
    }
    // Characters are code points in UTF-8 text (a UTF-16 file's), else bytes.
    std::size_t end = kDetailLimit;
    if (IsValidUtf8(detail)) {
        std::size_t characters = 0;
        // Moves end forward by whole code points, so the cut can't split one. For 1500 characters
        // of two bytes each, end reaches 3000, the full size, and the detail is returned uncut.
        for (end = 0; end < detail.size() && characters < kDetailLimit; ++characters) {
            end += DecodeUtf8(detail, end).length;
        }
        if (end == detail.size()) {
            return std::string(detail);
        }
    }
    return std::string(detail.substr(0, end)) + "...";
}

std::string ComposeMessage(const ErrorReport& report) {
    std::string text = report.message;
    if (!report.file.empty()) {
        AppendDetail(text, "File:  ", Shortened(report.file));
    }
    // Tests whether a section is set, not whether its name is empty: an empty name still shows, as
    // "[]".
    if (report.section) {
        AppendDetail(text, "Keyword section:  ", "[" + Shortened(Trim(*report.section)) + "]");
    }
    if (!report.commandLine.empty()) {
        AppendDetail(text, "Command line:  ", Shortened(report.commandLine));
    }
    if (!report.previousLine.empty()) {
        AppendDetail(text, "Previous line (but the order of lines may change after sorting):  ",
                     Shortened(report.previousLine));
    }
    if (report.lineNumber > 0) {
        AppendDetail(text, "Line number (but line numbers change after sorting):  ",
                     std::to_string(report.lineNumber));
    }
    if (!report.reason.empty()) {
        AppendDetail(text, "Reason:  ", Shortened(report.reason));
    }
    return text;
}

std::optional<std::string> SectionOf(const WorkState& state, int32_t k) {
    if (k == 0) {
        return std::nullopt;
    }
    // The range is checked before the table is read, so a negative or too large k never indexes
    // it.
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

ErrorReport LineFault(const WorkState& state, std::string title, std::string message,
                      std::string file, int32_t k, int32_t i) {
    return {.title = std::move(title),
            .message = std::move(message),
            .file = std::move(file),
            .section = SectionOf(state, k),
            .commandLine = std::string(state.Lines(i)),
            .previousLine = std::string(state.Lines(i - 1)),
            .lineNumber = i};
}

void ReportLineFault(WorkSession& session, std::string title, std::string message, std::string file,
                     int32_t k, int32_t i) {
    ReportError(session, LineFault(session.state, std::move(title), std::move(message),
                                   std::move(file), k, i));
}

}  // namespace mirquet
