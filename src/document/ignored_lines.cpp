/*
 * Decides which lines travel with the line above them, and asks once whether such lines may be
 * kept. The answer lives in KeepIgnoredLines in the work state, so agreement given for one line
 * holds for later calls while that flag stays set.
 */
#include "document/ignored_lines.h"

#include <utility>

#include "document/text.h"
#include "platform/text/byte_search.h"

namespace mirquet {
namespace {

bool LacksEquals(std::string_view text) {
    return FindByte(text, '=') == std::string_view::npos;
}

}  // namespace

bool TravelsInSection(std::string_view line) {
    return IsOpenHeader(line) || (!IsBlankOrCommentText(line) && LacksEquals(line));
}

bool TravelsInMenu(std::string_view line) {
    const std::string_view text = TrimLeft(line);
    // The empty test must come before front(), which needs at least one character. A comment such
    // as ";a=b" gives false.
    return IsOpenHeader(line) || text.empty() || LacksEquals(text) || text.front() == '=';
}

bool HasEmptyKey(std::string_view line) {
    return TrimLeft(line).starts_with('=');
}

bool KeepIgnoredLine(WorkSession& session, const ErrorReport& fault,
                     std::optional<std::string> section) {
    WorkState& state = session.state;
    if (state.KeepIgnoredLines) {
        return true;
    }
    ErrorReport question = fault;
    question.message = "The file holds lines that the file manager ignores.";
    question.section = std::move(section);
    question.previousLine.clear();
    const std::string prompt =
        ComposeMessage(question) + "\r\rYes keeps each of them with the line above it; No stops.";
    state.MsgAnswer =
        session.messages.messageBox(prompt, Buttons::YesNo, DefaultButton::Second, fault.title);
    if (state.MsgAnswer != kAnswerYes) {
        // Reports the caller's fault, not the question made from it, so the original message and
        // the previous line appear.
        ReportError(session, fault);
        return false;
    }
    state.KeepIgnoredLines = true;
    return true;
}

}  // namespace mirquet
