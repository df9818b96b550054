#include "convert/menu_keys.h"

#include <charconv>

#include "document/error_report.h"
#include "document/menu_lines.h"
#include "document/text.h"

namespace mirquet {
namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Splits one line; false after a reported fault.
bool SplitMenuLine(WorkSession& session, int32_t section, int32_t line) {
    WorkState& state = session.state;
    const std::string_view text = state.Lines(line);
    const auto report = [&](std::string_view message) {
        ReportError(session, {.title = "Ending Sub GetAlphaNumeric:",
                              .message = std::string(message),
                              .file = state.InputIniPath,
                              .section = SectionOf(state, section),
                              .commandLine = std::string(text),
                              .previousLine = std::string(state.Lines(line - 1)),
                              .lineNumber = line});
        return false;
    };
    if (text.find('=') == std::string_view::npos) {
        return report("No '=' found in menu command.");
    }
    const auto split = SplitMenuKey(text);
    if (!split) {
        return report("Expected at least 2 alphabetic characters to the left of '='.");
    }
    const std::size_t p = split->keyLength;
    state.ItemKey(line) = text.substr(0, p);
    if (BelongsToNoItem(state.SectionName(section), text)) {
        state.ItemNumber(line) = 0;
        return true;
    }
    const auto number = ParseItemNumber(text.substr(p, split->equals - p));
    if (!number) {
        return report("Unable to read menu item number.");
    }
    state.ItemNumber(line) = *number;
    return true;
}

}  // namespace

std::optional<MenuKeySplit> SplitMenuKey(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t p = equals;  // length of the key: position of its last letter
    while (p > 0 && !IsLetter(line[p - 1])) {
        --p;
    }
    if (p <= 1) {
        return std::nullopt;
    }
    return MenuKeySplit{p, equals};
}

void GetAlphaNumeric(WorkSession& session, int32_t section) {
    WorkState& state = session.state;
    state.ErrorFlag = 0;
    const int32_t first = state.SectionHeader(section) + 1;
    const int32_t last = state.SectionStart(section + 1) - 1;
    for (int32_t line = first; line <= last; ++line) {
        if (!SplitMenuLine(session, section, line)) {
            return;
        }
    }
}

std::optional<int32_t> ParseItemNumber(std::string_view text) {
    text = Trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

}  // namespace mirquet
