#include "document/section_scanner.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/error_report.h"
#include "document/ignored_lines.h"
#include "document/line_store.h"
#include "document/menu_lines.h"
#include "document/text.h"
#include "platform/text/byte_search.h"

namespace mirquet {
namespace {

constexpr const char* kTitle = "Ending Sub Keywords:";

// Pass 1: every header line, its name and index. False after a reported fault.
bool FindHeaders(WorkSession& session, std::string_view path) {
    WorkState& state = session.state;
    const auto lines = std::as_const(state).Lines.entries(1, state.LineCount);
    int32_t s = 0;
    for (int32_t i = 1; i <= state.LineCount; ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i - 1)];
        if (!line.starts_with('[')) {
            continue;
        }
        const auto close = line.find(']');
        if (close == std::string_view::npos) {
            // No header: a line of the section above it, when such lines are kept.
            const ErrorReport fault{.title = kTitle,
                                    .message = "A right bracket for a keyword not found.",
                                    .file = std::string(path),
                                    .commandLine = std::string(line),
                                    .previousLine = std::string(state.Lines(i - 1)),
                                    .lineNumber = i};
            if (!KeepIgnoredLine(session, fault, SectionOf(state, s))) {
                return false;
            }
            continue;
        }
        ++s;
        state.SectionName(s) = UpperCase(line.substr(1, close - 1));
        state.SectionHeader(s) = i;
    }
    state.SectionCount = s;
    if (s == 0) {
        ReportError(session, {.title = kTitle,
                              .message = "No keywords were found in the input file.",
                              .file = std::string(path)});
        return false;
    }
    state.SectionHeader(s + 1) = state.LineCount + 1;
    return true;
}

// Pass 2: each block begins with the blank and comment lines directly above its header.
void FindBlockStarts(WorkState& state) {
    state.SectionStart = state.SectionHeader;  // every entry, 0 to Capacity
    for (int32_t k = 1; k <= state.SectionCount; ++k) {
        // The walk upwards ends at the latest at the header above, which is neither blank nor a
        // comment. With headers at 1 and 6 and comments in 4 and 5, the second block starts at 4.
        for (int32_t i = state.SectionHeader(k) - 1; i >= 1 && IsBlankOrComment(state, i) != 0;
             --i) {
            state.SectionStart(k) = i;
        }
    }
    state.SectionStart(state.SectionCount + 1) = state.LineCount + 1;
}

// Meets a command line i of section k that the file manager ignores: true when it is kept,
// false after its fault was reported.
bool KeepCommand(WorkSession& session, std::string_view path, int32_t k, int32_t i,
                 const char* message) {
    const ErrorReport fault = LineFault(session.state, kTitle, message, std::string(path), k, i);
    return KeepIgnoredLine(session, fault, fault.section);
}

// Pass 3 for one section: checks its command lines and sets its kind. False after a fault.
bool CheckAndClassify(WorkSession& session, std::string_view path, int32_t k) {
    WorkState& state = session.state;
    bool buttonCountSeen = false;
    bool numberKeySeen = false;
    const int32_t first = state.SectionHeader(k) + 1;
    const auto body = std::as_const(state).Lines.entries(first, state.SectionStart(k + 1) - 1);
    for (std::size_t n = 0; n < body.size(); ++n) {
        const std::string_view line = body[n];
        if (IsBlankOrCommentText(line)) {
            continue;
        }
        const auto i = first + static_cast<int32_t>(n);
        const std::string_view t = TrimLeft(line);
        const auto e = FindByte(t, '=');
        // A kept line without "=" travels with the line above it; a kept empty key is a setting.
        // Neither decides the section's kind.
        if (e == std::string_view::npos) {
            if (!KeepCommand(session, path, k, i,
                             "No '=' was found in a command, or keyword '[' not in column 1.")) {
                return false;
            }
            continue;
        }
        if (e == 0) {
            if (!KeepCommand(session, path, k, i, "A leading '=' was found in a command.")) {
                return false;
            }
            continue;
        }
        const std::string_view key = t.substr(0, e);
        buttonCountSeen = buttonCountSeen || IsButtonCountKey(key);
        numberKeySeen = numberKeySeen || std::all_of(key.begin(), key.end(), IsDigit);
    }
    const std::string& name = state.SectionName(k);
    if ((IsButtonBarSection(name) && buttonCountSeen) || name == "DIRMENU" || name == "USER") {
        state.SectionKind(k) = MenuSection;
    } else {
        state.SectionKind(k) = numberKeySeen ? ListSection : PlainSection;
    }
    return true;
}

}  // namespace

void Keywords(WorkSession& session, std::string_view path) {
    WorkState& state = session.state;
    state.ErrorFlag = 0;
    if (!FindHeaders(session, path)) {
        return;
    }
    FindBlockStarts(state);
    for (int32_t k = 1; k <= state.SectionCount; ++k) {
        if (!CheckAndClassify(session, path, k)) {
            return;
        }
    }
}

void RescanMovedBlocks(WorkSession& session, std::string_view path) {
    WorkState& state = session.state;
    // The kinds are copied out before anything is written, because storing them in place would
    // overwrite entries still to be read. If Order(1) is 3, new section 1 takes the kind of old
    // section 3.
    std::vector<int32_t> kinds;
    kinds.reserve(static_cast<std::size_t>(state.SectionCount));
    for (int32_t k = 1; k <= state.SectionCount; ++k) {
        kinds.push_back(state.SectionKind(state.Order(k)));
    }
    state.ErrorFlag = 0;
    if (!FindHeaders(session, path)) {
        return;
    }
    FindBlockStarts(state);
    // The same headers are found, so the same number of sections.
    for (int32_t k = 1; k <= state.SectionCount && static_cast<std::size_t>(k) <= kinds.size();
         ++k) {
        state.SectionKind(k) = kinds[static_cast<std::size_t>(k - 1)];
    }
}

}  // namespace mirquet
