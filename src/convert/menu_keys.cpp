/*
 * Turns the body lines of a menu section into a key prefix and an item number each, which the menu
 * sort then compares. GetAlphaNumeric walks the body and fills ItemKey and ItemNumber at the
 * positions of their lines; SplitMenuKey finds where a key ends, and ParseItemNumber reads what
 * stands between it and the "=". The section table must describe the line store as it is now. The
 * keys are views into the lines, not copies, so the text of the lines must outlive them.
 */
#include "convert/menu_keys.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "document/error_report.h"
#include "document/ignored_lines.h"
#include "document/menu_lines.h"
#include "document/text.h"

namespace mirquet {
namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Splits one line into its key prefix and item number. The message of its fault, or nothing;
// the key is set once it is found, also when the number then fails.
const char* SplitMenuLine(std::string_view sectionName, std::string_view text,
                          std::string_view& key, int32_t& number) {
    // Tested apart from the split, which also gives nothing without a "=", so that each fault has
    // its own message.
    if (text.find('=') == std::string_view::npos) {
        return "No '=' found in menu command.";
    }
    const auto split = SplitMenuKey(text);
    if (!split) {
        return "Expected at least 2 alphabetic characters to the left of '='.";
    }
    const std::size_t p = split->keyLength;
    key = text.substr(0, p);
    if (BelongsToNoItem(sectionName, text)) {
        number = 0;
        return nullptr;
    }
    // For "menu12=x" the prefix ends at 4 and "=" is at 6, which leaves "12"; "menu=x" leaves an
    // empty text, which is a fault.
    const auto parsed = ParseItemNumber(text.substr(p, split->equals - p));
    if (!parsed) {
        return "Unable to read menu item number.";
    }
    number = *parsed;
    return nullptr;
}

}  // namespace

std::optional<MenuKeySplit> SplitMenuKey(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t p = equals;  // length of the key: position of its last letter
    // Walks left over digits, signs and spaces alike; p ends at 0 when no letter is found.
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
    const auto lines = std::as_const(state).Lines.entries(first, last);
    const auto keys = state.ItemKey.entries(first, last);
    const auto numbers = state.ItemNumber.entries(first, last);
    const std::string_view name = state.SectionName(section);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // A kept line that the file manager ignores has no key and no number of its own.
        if (state.KeepIgnoredLines && TravelsInMenu(lines[n])) {
            keys[n] = {};
            numbers[n] = 0;
            continue;
        }
        const char* fault = SplitMenuLine(name, lines[n], keys[n], numbers[n]);
        if (fault == nullptr) {
            continue;
        }
        const auto line = first + static_cast<int32_t>(n);
        const ErrorReport report = LineFault(state, "Ending Sub GetAlphaNumeric:", fault,
                                             state.InputIniPath, section, line);
        if (!TravelsInMenu(lines[n])) {
            ReportError(session, report);
            return;
        }
        if (!KeepIgnoredLine(session, report, report.section)) {
            return;
        }
        // A failed number leaves the prefix already set, so both are cleared to match the lines
        // kept above.
        keys[n] = {};
        numbers[n] = 0;
    }
}

std::optional<int32_t> ParseItemNumber(std::string_view text) {
    // The common form first: up to nine digits alone, which cannot leave the range.
    if (!text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), IsDigit)) {
        int32_t value = 0;
        for (const char digit : text) {
            value = value * 10 + (digit - '0');
        }
        return value;
    }
    text = Trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // The number reader takes a minus sign itself: without this test "--5" would be read as 5.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    // Held in 64 bits because the magnitude of -2147483648 does not fit a signed 32-bit number;
    // the range is tested once the sign is applied.
    int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // A number followed by anything else, as in "1 2", stops short of the end and is refused.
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
