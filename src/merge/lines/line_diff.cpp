#include "merge/lines/line_diff.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

namespace mirquet {
namespace {

// The starts of a text's lines and its end: line i is text[starts[i], starts[i + 1]).
std::vector<std::size_t> LineStarts(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        starts.push_back(at + 1);
    }
    if (starts.back() != text.size()) {
        starts.push_back(text.size());  // the last line has no line end
    }
    return starts;
}

std::size_t LineCount(std::string_view text) {
    const auto ends = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return ends + (text.empty() || text.ends_with('\n') ? 0 : 1);
}

// Gives each distinct line a number, in an open-addressing table of numbers (a few bytes a line
// rather than a node of a hash map).
class LineNumbering {
  public:
    explicit LineNumbering(std::size_t lineCount)
        : slots_(std::bit_ceil(lineCount + lineCount / 2 + 2)), mask_(slots_.size() - 1) {}

    std::vector<std::uint32_t> number(std::string_view text,
                                      const std::vector<std::size_t>& starts) {
        std::vector<std::uint32_t> ids;
        ids.reserve(starts.size() - 1);
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            ids.push_back(idOf(text.substr(starts[i], starts[i + 1] - starts[i])));
        }
        return ids;
    }

    std::uint32_t count() const { return static_cast<std::uint32_t>(distinct_.size()); }

  private:
    std::uint32_t idOf(std::string_view line) {
        for (std::size_t slot = std::hash<std::string_view>{}(line)&mask_;;
             slot = (slot + 1) & mask_) {
            if (slots_[slot] == 0) {
                distinct_.push_back(line);
                slots_[slot] = count();
            }
            if (distinct_[slots_[slot] - 1] == line) {
                return slots_[slot] - 1;
            }
        }
    }

    std::vector<std::uint32_t> slots_;  // 0 empty, else the line's number + 1
    std::size_t mask_;
    std::vector<std::string_view> distinct_;
};

// The bytes of the whole lines that both texts share at their start.
std::size_t CommonHead(std::string_view a, std::string_view b) {
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const std::size_t lastEnd =
        a.substr(0, static_cast<std::size_t>(differ.first - a.begin())).rfind('\n');
    return lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
}

// The bytes of the whole lines that both texts share at their end. Within them the texts are
// equal, so only the first of them may be a part of a longer line.
std::size_t CommonTail(std::string_view a, std::string_view b) {
    const auto differ = std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    const auto tail = static_cast<std::size_t>(differ.first - a.rbegin());
    const auto startsLine = [tail](std::string_view text) {
        return tail == text.size() || text[text.size() - tail - 1] == '\n';
    };
    if (startsLine(a) && startsLine(b)) {
        return tail;
    }
    const std::size_t firstEnd = a.substr(a.size() - tail).find('\n');
    return firstEnd == std::string_view::npos ? 0 : tail - firstEnd - 1;
}

// The hunks of the lines between those that both texts share at their start and at their end.
std::vector<DiffHunk> DiffMiddle(std::string_view base, std::string_view side,
                                 std::size_t lineLimit) {
    // The shared start first, then the shared end of what is left, as the search itself would.
    const std::size_t head = CommonHead(base, side);
    base.remove_prefix(head);
    side.remove_prefix(head);
    const std::size_t tail = CommonTail(base, side);
    base.remove_suffix(tail);
    side.remove_suffix(tail);
    if (base.empty() && side.empty()) {
        return {};
    }
    const auto inFile = [head](std::size_t baseAt, std::size_t baseEnd, std::size_t sideAt,
                               std::size_t sideEnd) {
        return DiffHunk{head + baseAt, head + baseEnd, head + sideAt, head + sideEnd};
    };
    const std::size_t lineCount = LineCount(base) + LineCount(side);
    if (base.empty() || side.empty() || lineCount > lineLimit) {
        return {inFile(0, base.size(), 0, side.size())};
    }
    const std::vector<std::size_t> baseStarts = LineStarts(base);
    const std::vector<std::size_t> sideStarts = LineStarts(side);
    LineNumbering numbering(lineCount);
    const std::vector<std::uint32_t> baseIds = numbering.number(base, baseStarts);
    const std::vector<std::uint32_t> sideIds = numbering.number(side, sideStarts);
    std::vector<DiffHunk> hunks = DiffSequences(baseIds, sideIds, numbering.count());
    for (DiffHunk& hunk : hunks) {
        hunk = inFile(baseStarts[hunk.baseBegin], baseStarts[hunk.baseEnd],
                      sideStarts[hunk.sideBegin], sideStarts[hunk.sideEnd]);
    }
    return hunks;
}

// The line that starts at the position, with its line end.
std::string_view LineAt(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('\n', at);
    return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end + 1 - at);
}

// How far a change of the lines text[begin, end) can move down past the equal lines after it,
// in bytes, with its end at most at the limit: while the line after it equals its first line.
std::size_t SlideDistance(std::string_view text, std::size_t begin, std::size_t end,
                          std::size_t limit) {
    const std::size_t start = begin;
    for (std::string_view line = LineAt(text, end);
         !line.empty() && end + line.size() <= limit && line == LineAt(text, begin);
         line = LineAt(text, end)) {
        begin += line.size();
        end += line.size();
    }
    return begin - start;
}

// Moves each insertion and each deletion down past the equal lines after it, as git does: among
// equal lines the difference could stand at any of them, and both sides' differences then
// agree on one place. A hunk stops one line before the next, so hunks never touch.
void SlideDown(std::vector<DiffHunk>& hunks, std::string_view base, std::string_view side) {
    for (std::size_t i = 0; i < hunks.size(); ++i) {
        DiffHunk& hunk = hunks[i];
        const bool deletion = hunk.sideBegin == hunk.sideEnd;
        if (!deletion && hunk.baseBegin != hunk.baseEnd) {
            continue;  // a replacement has no equal lines to move past
        }
        const std::string_view text = deletion ? base : side;
        const std::size_t begin = deletion ? hunk.baseBegin : hunk.sideBegin;
        const std::size_t end = deletion ? hunk.baseEnd : hunk.sideEnd;
        const std::size_t limit = i + 1 == hunks.size() ? text.size()
                                  : deletion            ? hunks[i + 1].baseBegin - 1
                                                        : hunks[i + 1].sideBegin - 1;
        const std::size_t shift = SlideDistance(text, begin, end, limit);
        hunk = {hunk.baseBegin + shift, hunk.baseEnd + shift, hunk.sideBegin + shift,
                hunk.sideEnd + shift};
    }
}

}  // namespace

std::vector<DiffHunk> DiffLines(std::string_view base, std::string_view side,
                                std::size_t lineLimit) {
    std::vector<DiffHunk> hunks = DiffMiddle(base, side, lineLimit);
    SlideDown(hunks, base, side);
    return hunks;
}

}  // namespace mirquet
