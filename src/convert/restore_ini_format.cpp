#include "convert/restore_ini_format.h"

#include <string>

#include "document/error_report.h"
#include "document/line_store.h"
#include "document/menu_lines.h"
#include "document/text.h"

namespace mirquet {
namespace {

// A line that stands for no item and marks off the groups around it, like a separator: the
// button count line of a button bar, and the redirect line.
bool IsGroupMarkLine(std::string_view line) {
    return IsButtonCountMark(line) || IsRedirectLine(line);
}

// The body of one menu section, numbered by groups. False after a reported fault.
bool RestoreMenuBody(WorkSession& session, int32_t s) {
    WorkState& state = session.state;
    int16_t group = 0;
    bool afterSeparator = false;
    for (int32_t i = state.SectionHeader(s) + 1; i <= state.SectionStart(s + 1) - 1; ++i) {
        const std::string_view line = state.Lines(i);
        if (Trim(line).empty()) {
            if (!afterSeparator) {
                ++group;
            }
            afterSeparator = true;
            continue;
        }
        afterSeparator = false;
        if (IsGroupMarkLine(line)) {
            session.files.writeLine(kNumberedFile, line);
            afterSeparator = true;
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            ReportError(session, {.title = "Ending Sub SepToNum:",
                                  .message = "No '=' found in menu line.",
                                  .file = state.SeparatedPath,
                                  .section = SectionOf(state, s),
                                  .commandLine = std::string(line),
                                  .previousLine = std::string(state.Lines(i - 1)),
                                  .lineNumber = i});
            return false;
        }
        std::string numbered(line.substr(0, equals));
        numbered += std::to_string(group);
        numbered += TrimRight(line.substr(equals));
        session.files.writeLine(kNumberedFile, numbered);
    }
    return true;
}

}  // namespace

void RestoreIniFormat(WorkSession& session) {
    WorkState& state = session.state;
    WriteTrimmed(session, kNumberedFile, 1, state.SectionStart(1) - 1);
    for (int32_t s = 1; s <= state.SectionCount; ++s) {
        if (state.SectionKind(s) != MenuSection) {
            WriteTrimmed(session, kNumberedFile, state.SectionStart(s),
                         state.SectionStart(s + 1) - 1);
            continue;
        }
        WriteTrimmed(session, kNumberedFile, state.SectionStart(s), state.SectionHeader(s));
        if (!RestoreMenuBody(session, s)) {
            return;
        }
    }
}

}  // namespace mirquet
