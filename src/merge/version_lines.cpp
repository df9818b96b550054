#include "merge/version_lines.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include "platform/text/line_splitter.h"

namespace mirquet {
namespace {

// The number of decimal digits of a number of 0 or more.
std::size_t DigitCount(long long number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

// True when the first text, read on from its given start, begins with the second.
bool Continues(std::string_view text, std::size_t from, std::string_view part) {
    return text.substr(from, part.size()) == part;
}

}  // namespace

bool VersionLine::operator==(const VersionLine& other) const {
    if (numberAt == std::string::npos && other.numberAt == std::string::npos) {
        return text == other.text;
    }
    // Each side is the text before its number followed by the text after it.
    const std::string_view before = beforeNumber();
    const std::string_view after = afterNumber();
    const std::string_view otherBefore = other.beforeNumber();
    const std::string_view otherAfter = other.afterNumber();
    if (before.size() + after.size() != otherBefore.size() + otherAfter.size()) {
        return false;
    }
    const bool shorter = before.size() <= otherBefore.size();
    const std::string_view shortBefore = shorter ? before : otherBefore;
    const std::string_view shortAfter = shorter ? after : otherAfter;
    const std::string_view longBefore = shorter ? otherBefore : before;
    const std::string_view longAfter = shorter ? otherAfter : after;
    // The short one's before, then its after in two parts: the rest of the long one's before,
    // and the long one's after.
    const std::size_t rest = longBefore.size() - shortBefore.size();
    return longBefore.starts_with(shortBefore) &&
           Continues(longBefore, shortBefore.size(), shortAfter.substr(0, rest)) &&
           shortAfter.substr(rest) == longAfter;
}

VersionLines SplitLines(std::string_view text, LineEnd lineEnd, std::size_t expectedLines) {
    VersionLines lines;
    lines.reserve(expectedLines);
    LineSplitter split(text, lineEnd);
    while (!split.atEnd()) {
        const auto [line, taken] = split.next();
        // Taken with its line end: one byte more than the line for an LF, or for a CR that is
        // not followed by its LF; none more for the last line without one.
        lines.push_back({.text = line,
                         .loneCr = lineEnd == LineEnd::CrLf && taken == line.size() + 1,
                         .unended = taken == line.size()});
    }
    return lines;
}

namespace {

// The spaces in the place of a line's number before and after it, which stay when the number is
// written anew, so that a file whose keys are aligned keeps its alignment.
std::pair<std::string_view, std::string_view> SpacesAroundNumber(const VersionLine& line) {
    const std::string_view place = line.text.substr(line.numberAt, line.numberLength);
    const std::size_t first = std::min(place.find_first_not_of(' '), place.size());
    const std::size_t last = place.find_last_not_of(' ');
    const std::size_t end = last == std::string_view::npos ? place.size() : last + 1;
    return {place.substr(0, first), place.substr(std::max(first, end))};
}

}  // namespace

std::string JoinLines(const VersionLines& lines, LineEnd lineEnd) {
    const std::string_view ending = LineEndText(lineEnd);
    const bool crLf = lineEnd == LineEnd::CrLf;
    // The line end written after the line: its own lone CR, or none after a last line that had
    // none.
    const auto endingOf = [&](std::size_t i) {
        const VersionLine& line = lines[i];
        if (line.unended && i + 1 == lines.size()) {
            return std::string_view();
        }
        return line.loneCr && crLf ? std::string_view("\r") : ending;
    };
    constexpr std::size_t kNumberDigits = 20;
    std::size_t size = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const VersionLine& line = lines[i];
        if (line.newNumber >= 0) {
            const auto [before, after] = SpacesAroundNumber(line);
            size += line.beforeNumber().size() + before.size() + DigitCount(line.newNumber) +
                    after.size() + line.afterNumber().size();
        } else {
            size += line.text.size();
        }
        size += endingOf(i).size();
    }
    // Written in place, each part copied once: the text has its size from the start.
    std::string text(size, '\0');
    char* out = text.data();
    const auto write = [&out](std::string_view part) {
        out = std::copy(part.begin(), part.end(), out);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const VersionLine& line = lines[i];
        if (line.newNumber >= 0) {
            char digits[kNumberDigits];
            const auto written =
                std::to_chars(std::begin(digits), std::end(digits), line.newNumber);
            const auto [before, after] = SpacesAroundNumber(line);
            write(line.beforeNumber());
            write(before);
            write(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
            write(after);
            write(line.afterNumber());
        } else {
            write(line.text);
        }
        write(endingOf(i));
    }
    return text;
}

VersionLine LineOf(std::string_view text) {
    VersionLine line;
    line.text = text;
    return line;
}

}  // namespace mirquet
