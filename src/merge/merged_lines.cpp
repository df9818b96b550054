#include "merge/merged_lines.h"

#include <array>
#include <charconv>
#include <iterator>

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
    const bool crLf = lineEnd == LineEnd::CrLf;
    const char end = crLf ? '\r' : '\n';
    Lines lines;
    lines.reserve(expectedLines);
    std::size_t start = 0;
    while (start < text.size()) {
        Line& next = lines.emplace_back();
        const std::size_t at = text.find(end, start);
        if (at == std::string_view::npos) {
            next.text = text.substr(start);
            next.unended = true;
            break;
        }
        next.text = text.substr(start, at - start);
        // As NextLine reads them, in one pass without its call for each of the thousands of
        // lines: a CR LF text's lines end at a CR; one without its LF is the only other end.
        const bool withLf = crLf && at + 1 < text.size() && text[at + 1] == '\n';
        next.loneCr = crLf && !withLf;
        start = at + (withLf ? 2 : 1);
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
