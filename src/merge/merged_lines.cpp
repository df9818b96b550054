#include "merge/merged_lines.h"

#include <array>
#include <charconv>
#include <iterator>

#include "platform/line_splitter.h"

namespace mirquet {
namespace {

// True when the first text, read on from its given start, begins with the second.
bool Continues(std::string_view text, std::size_t from, std::string_view part) {
    return text.substr(from, part.size()) == part;
}

}  // namespace

bool Line::operator==(const Line& other) const {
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

std::size_t LineEndCount(std::string_view text, LineEnd lineEnd) {
    const char end = lineEnd == LineEnd::Lf ? '\n' : '\r';
    // Counted in byte-sized lanes, a block at a time, so that the compiler vectorizes the loop;
    // a block of 255 rounds cannot overflow a lane.
    constexpr std::size_t kLanes = 16;
    constexpr std::size_t kBlock = 255 * kLanes;
    std::size_t count = 0;
    while (!text.empty()) {
        const std::string_view block = text.substr(0, kBlock);
        std::array<unsigned char, kLanes> lanes{};
        std::size_t i = 0;
        for (; i + kLanes <= block.size(); i += kLanes) {
            for (std::size_t k = 0; k < kLanes; ++k) {
                lanes[k] = static_cast<unsigned char>(lanes[k] + (block[i + k] == end ? 1 : 0));
            }
        }
        for (const unsigned char lane : lanes) {
            count += lane;
        }
        for (; i < block.size(); ++i) {
            count += block[i] == end ? 1U : 0U;
        }
        text.remove_prefix(block.size());
    }
    return count;
}

Lines SplitLines(std::string_view text, LineEnd lineEnd, std::size_t expectedLines) {
    Lines lines;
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

std::string JoinLines(const Lines& lines, LineEnd lineEnd) {
    constexpr std::size_t kNumberDigits = 20;
    std::size_t size = 0;
    for (const Line& line : lines) {
        size += line.text.size() + kNumberDigits + 2;
    }
    std::string text;
    text.reserve(size);
    const std::string_view ending = LineEndText(lineEnd);
    const bool crLf = lineEnd == LineEnd::CrLf;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.newNumber >= 0) {
            char digits[kNumberDigits];
            const auto written =
                std::to_chars(std::begin(digits), std::end(digits), line.newNumber);
            text += line.beforeNumber();
            text.append(digits, written.ptr);
            text += line.afterNumber();
        } else {
            text += line.text;
        }
        if (line.unended && i + 1 == lines.size()) {
            break;
        }
        text += line.loneCr && crLf ? std::string_view("\r") : ending;
    }
    return text;
}

Line LineOf(std::string_view text) {
    Line line;
    line.text = text;
    return line;
}

}  // namespace mirquet
