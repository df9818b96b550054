#include "convert/restore_ini_format.h"

#include <string>

#include "document/error_report.h"
#include "document/line_store.h"
#include "document/line_writer.h"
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
bool RestoreMenuBody(WorkSession& session, int32_t s, LineWriter& out) {
    const WorkState& state = session.state;
    int16_t group = 0;
    std::string groupDigits = "0";  // the group counter as written, made once per group
    bool afterSeparator = false;
    const int32_t first = state.SectionHeader(s) + 1;
    const auto body = state.Lines.entries(first, state.SectionStart(s + 1) - 1);
    for (std::size_t n = 0; n < body.size(); ++n) {
        const std::string_view line = body[n];
        if (TrimLeft(line).empty()) {
            if (!afterSeparator) {
                ++group;
                groupDigits = std::to_string(group);
            }
            afterSeparator = true;
            continue;
        }
        afterSeparator = false;
        if (IsGroupMarkLine(line)) {
            out.writeLine(line);
            afterSeparator = true;
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            const auto i = first + static_cast<int32_t>(n);
            out.flush();
            ReportLineFault(session, "Ending Sub SepToNum:", "No '=' found in menu line.",
                            state.SeparatedPath, s, i);
            return false;
        }
        out.append(line.substr(0, equals));
        out.append(groupDigits);
        out.append(TrimRight(line.substr(equals)));
        out.endLine();
    }
    return true;
}

}  // namespace

void RestoreIniFormat(WorkSession& session) {
    WorkState& state = session.state;
    LineWriter out(session.files, kNumberedFile);
    WriteTrimmed(state, out, 1, state.SectionStart(1) - 1);
    for (int32_t s = 1; s <= state.SectionCount; ++s) {
        if (state.SectionKind(s) != MenuSection) {
            WriteTrimmed(state, out, state.SectionStart(s), state.SectionStart(s + 1) - 1);
            continue;
        }
        WriteTrimmed(state, out, state.SectionStart(s), state.SectionHeader(s));
        if (!RestoreMenuBody(session, s, out)) {
            return;
        }
    }
    out.flush();
}

}  // namespace mirquet
