#include "document/error_report.h"

#include "document/text.h"

namespace mirquet {
namespace {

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
    if (!report.commandLine.empty()) {
        AppendDetail(text, "Command line:  ", report.commandLine);
    }
    if (!report.previousLine.empty()) {
        AppendDetail(text, "Previous line (but the order of lines may change after sorting):  ",
                     report.previousLine);
    }
    if (report.lineNumber > 0) {
        AppendDetail(text, "Line number (but line numbers change after sorting):  ",
                     std::to_string(report.lineNumber));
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

void ShowReport(Session& session, const ErrorReport& report) {
    session.state.MsgAnswer = session.ui.messageBox(ComposeMessage(report), Buttons::Ok,
                                                    DefaultButton::First, report.title);
}

void ReportError(Session& session, const ErrorReport& report) {
    ShowReport(session, report);
    session.state.ErrorFlag = 1;
}

}  // namespace mirquet
