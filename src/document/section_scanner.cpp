#include "document/section_scanner.h"

#include <algorithm>

#include "document/error_report.h"
#include "document/line_store.h"
#include "document/menu_lines.h"
#include "document/text.h"

namespace mirquet {
namespace {

constexpr const char* kTitle = "Ending Sub Keywords:";

// Pass 1: every header line, its name and index. False after a reported fault.
bool FindHeaders(WorkSession& session, std::string_view path) {
    WorkState& state = session.state;
    const WorkState& lines = state;
    const int32_t lineCount = state.LineCount;
    int32_t s = 0;
    for (int32_t i = 1; i <= lineCount; ++i) {
        const std::string_view line = lines.Lines(i);
        if (!line.starts_with('[')) {
            continue;
        }
        const auto close = line.find(']');
        if (close == std::string_view::npos) {
            ReportError(session, {.title = kTitle,
                                  .message = "A right bracket for a keyword not found.",
                                  .file = std::string(path),
                                  .commandLine = std::string(line),
                                  .previousLine = std::string(state.Lines(i - 1)),
                                  .lineNumber = i});
            return false;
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
        for (int32_t i = state.SectionHeader(k) - 1; i >= 1 && IsBlankOrComment(state, i) != 0;
             --i) {
            state.SectionStart(k) = i;
        }
    }
    state.SectionStart(state.SectionCount + 1) = state.LineCount + 1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Pass 3 for one section: checks its command lines and sets its kind. False after a fault.
bool CheckAndClassify(WorkSession& session, std::string_view path, int32_t k) {
    WorkState& state = session.state;
    const WorkState& lines = state;
    bool buttonCountSeen = false;
    bool numberKeySeen = false;
    const int32_t last = state.SectionStart(k + 1) - 1;
    for (int32_t i = state.SectionHeader(k) + 1; i <= last; ++i) {
        const std::string_view line = lines.Lines(i);
        if (IsBlankOrCommentText(line)) {
            continue;
        }
        const auto report = [&](const char* message) {
            ReportError(session, {.title = kTitle,
                                  .message = message,
                                  .file = std::string(path),
                                  .section = SectionOf(state, k),
                                  .commandLine = std::string(line),
                                  .previousLine = std::string(state.Lines(i - 1)),
                                  .lineNumber = i});
            return false;
        };
        const std::string_view t = TrimLeft(line);
        const auto e = t.find('=');
        if (e == std::string_view::npos) {
            return report("No '=' was found in a command, or keyword '[' not in column 1.");
        }
        if (e == 0) {
            return report("A leading '=' was found in a command.");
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

}  // namespace mirquet
