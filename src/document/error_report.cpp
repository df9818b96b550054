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

void ReportError(Session& session, std::string_view title, std::string_view message,
                 int32_t lineNumber, int32_t section, std::string_view file,
                 std::string_view commandLine, std::string_view previousLine) {
    WorkState& state = session.state;
    ErrorReport report{std::string(title),
                       std::string(message),
                       lineNumber,
                       std::nullopt,
                       std::string(file),
                       std::string(commandLine),
                       std::string(previousLine)};
    if (section != 0) {
        const bool known = section > 0 && section <= state.SectionName.upper();
        report.section = known ? state.SectionName(section) : std::string{};
    }
    state.MsgAnswer = session.ui.messageBox(ComposeMessage(report), Buttons::Ok,
                                            DefaultButton::First, report.title);
    state.ErrorFlag = 1;
}

}  // namespace mirquet
