#include "convert/restore_ini_format.h"

#include <span>
#include <stdexcept>
#include <string>

#include "convert/kept_menu_lines.h"
#include "convert/menu_keys.h"
#include "document/error_report.h"
#include "document/ignored_lines.h"
#include "document/line_store.h"
#include "document/line_writer.h"
#include "document/menu_lines.h"
#include "document/text.h"
#include "platform/text/byte_search.h"

namespace mirquet {
namespace {

// A line that stands for no item and marks off the groups around it, like a separator: the
// button count line of a button bar, and the redirect line.
bool IsGroupMarkLine(std::string_view line) {
    return IsButtonCountMark(line) || IsRedirectLine(line);
}

// The one line of a menu's body that cannot be numbered: a comment line without "=". The scan
// has refused every command line without one, blank lines are not numbered, and the lines that
// mark off groups hold "=" in their keys.
bool CannotBeNumbered(std::string_view line) {
    return TrimLeft(line).starts_with(';') && line.find('=') == std::string_view::npos;
}

std::span<const std::string_view> MenuBody(const WorkState& state, int32_t s) {
    return state.Lines.entries(state.SectionHeader(s) + 1, state.SectionStart(s + 1) - 1);
}

// Meets the first menu line that cannot be numbered, which the file manager ignores: false
// when it is not kept and its fault was reported. The whole file is checked before its first
// line is written, so that an output that streams out as it is written is never cut short by a
// fault.
bool CheckMenuLines(WorkSession& session) {
    const WorkState& state = session.state;
    for (int32_t s = 1; s <= state.SectionCount && !state.KeepIgnoredLines; ++s) {
        if (state.SectionKind(s) != MenuSection) {
            continue;
        }
        const auto body = MenuBody(state, s);
        for (std::size_t n = 0; n < body.size(); ++n) {
            if (CannotBeNumbered(body[n])) {
                const auto i = state.SectionHeader(s) + 1 + static_cast<int32_t>(n);
                const ErrorReport fault =
                    LineFault(state, "Ending Sub SepToNum:", "No '=' found in menu line.",
                              state.SeparatedPath, s, i);
                return KeepIgnoredLine(session, fault, fault.section);
            }
        }
    }
    return true;
}

// True for a line of a menu's body whose key holds an item number, as the file manager's own
// files have them (menu12=, button3=); a separated file has none.
bool HoldsItemNumber(const WorkState& state, std::string_view line) {
    if (TrimLeft(line).empty() || IsGroupMarkLine(line) ||
        (state.KeepIgnoredLines && TravelsInMenu(line))) {
        return false;
    }
    const auto split = SplitMenuKey(line);
    return split && ParseItemNumber(line.substr(split->keyLength, split->equals - split->keyLength))
                        .has_value();
}

// Refuses a file that was never formatted: a menu section with numbered keys and no separator
// line (one space) would be numbered again into keys such as menu101. False after the report.
bool RefuseNumberedMenus(WorkSession& session) {
    const WorkState& state = session.state;
    for (int32_t s = 1; s <= state.SectionCount; ++s) {
        if (state.SectionKind(s) != MenuSection) {
            continue;
        }
        bool numbered = false;
        for (const std::string_view line : MenuBody(state, s)) {
            if (line == " ") {
                numbered = false;
                break;
            }
            numbered = numbered || HoldsItemNumber(state, line);
        }
        if (numbered) {
            ReportError(session,
                        {.title = "Ending SepToNum:",
                         .message = "The input file is not formatted for comparison: its menus "
                                    "are numbered. Restore a file that Format wrote.",
                         .file = state.SeparatedPath,
                         .section = SectionOf(state, s)});
            return false;
        }
    }
    return true;
}

// Writes the body of one menu section, numbered by groups.
void RestoreMenuBody(const WorkState& state, int32_t s, LineWriter& out) {
    int16_t group = 0;
    std::string groupDigits = "0";  // the group counter as written, made once per group
    bool afterSeparator = false;
    for (const std::string_view line : MenuBody(state, s)) {
        if (TrimLeft(line).empty()) {
            if (!afterSeparator) {
                ++group;
                groupDigits = std::to_string(group);
            }
            afterSeparator = true;
            continue;
        }
        // A kept line that the file manager ignores neither counts nor marks off a group.
        if (state.KeepIgnoredLines && TravelsInMenu(line)) {
            RestoreKeptMenuLine(out, line);
            continue;
        }
        afterSeparator = false;
        if (IsGroupMarkLine(line)) {
            out.writeLine(line);
            afterSeparator = true;
            continue;
        }
        const auto equals = FindByte(line, '=');
        if (equals == std::string_view::npos) {
            throw std::logic_error("A menu line without \"=\" passed the check before writing.");
        }
        out.append(line.substr(0, equals));
        out.append(groupDigits);
        out.append(TrimRight(line.substr(equals)));
        out.endLine();
    }
}

}  // namespace

void RestoreIniFormat(WorkSession& session) {
    // A file that was never formatted is refused before its lines are asked about.
    if (!RefuseNumberedMenus(session) || !CheckMenuLines(session)) {
        return;
    }
    const WorkState& state = session.state;
    LineWriter out(session.files, kNumberedFile);
    WriteTrimmed(state, out, 1, state.SectionStart(1) - 1);
    for (int32_t s = 1; s <= state.SectionCount; ++s) {
        if (state.SectionKind(s) != MenuSection) {
            WriteTrimmed(state, out, state.SectionStart(s), state.SectionStart(s + 1) - 1);
            continue;
        }
        WriteTrimmed(state, out, state.SectionStart(s), state.SectionHeader(s));
        RestoreMenuBody(state, s, out);
    }
    out.flush();
}

}  // namespace mirquet
