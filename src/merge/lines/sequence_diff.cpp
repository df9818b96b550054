#include "merge/lines/sequence_diff.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

namespace mirquet {
namespace {

using Index = std::ptrdiff_t;

// A sequence with the lines that the other sequence lacks left out: such a line is changed in
// every edit, so the search need not look at it. Line i here is line original[i] there.
struct Shared {
    std::vector<std::uint32_t> symbols;
    std::vector<std::size_t> original;
};

Shared SharedLines(std::span<const std::uint32_t> sequence, const std::vector<bool>& inOther) {
    Shared shared;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (inOther[sequence[i]]) {
            shared.symbols.push_back(sequence[i]);
            shared.original.push_back(i);
        }
    }
    return shared;
}

std::vector<bool> Present(std::span<const std::uint32_t> sequence, std::uint32_t symbolCount) {
    std::vector<bool> present(symbolCount);
    for (const std::uint32_t symbol : sequence) {
        present[symbol] = true;
    }
    return present;
}

// Lines [left, right) of a against lines [top, bottom) of b.
struct Box {
    Index left;
    Index top;
    Index right;
    Index bottom;
};

// Equal lines: a[x + i] == b[y + i] for i below length.
struct Run {
    Index x;
    Index y;
    Index length;
};

// Myers' search in linear space: the middle of a shortest path splits each box in two, until
// the boxes are changes alone. Boxes wait on a stack rather than in recursion, so that no input
// can exhaust the call stack.
class MyersSearch {
  public:
    MyersSearch(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                std::int64_t stepLimit)
        : a_(a),
          b_(b),
          stepsLeft_(stepLimit),
          // No box is larger than the whole, whose paths meet by cost (N + M + 1) / 2.
          maxD_(std::min(static_cast<Index>(std::sqrt(static_cast<double>(stepLimit))),
                         static_cast<Index>((a.size() + b.size() + 1) / 2)) +
                2),
          forward_(static_cast<std::size_t>(2 * maxD_ + 4)),
          backward_(forward_.size()) {}

    // The pairs of equal lines of one edit, in order.
    std::vector<Run> runs() && {
        std::vector<std::variant<Box, Run>> tasks{
            Box{0, 0, static_cast<Index>(a_.size()), static_cast<Index>(b_.size())}};
        while (!tasks.empty()) {
            const auto task = tasks.back();
            tasks.pop_back();
            if (const Run* run = std::get_if<Run>(&task)) {
                runs_.push_back(*run);
            } else {
                split(std::get<Box>(task), tasks);
            }
        }
        return std::move(runs_);
    }

  private:
    bool equal(Index x, Index y) const {
        return a_[static_cast<std::size_t>(x)] == b_[static_cast<std::size_t>(y)];
    }

    // Takes the equal lines at both ends of the box as they stand and splits the rest at the
    // middle of a shortest path; pushes the parts in reverse order. A box that the step limit
    // leaves unsearched stays one change.
    void split(Box box, std::vector<std::variant<Box, Run>>& tasks) {
        Index head = 0;
        while (box.left + head < box.right && box.top + head < box.bottom &&
               equal(box.left + head, box.top + head)) {
            ++head;
        }
        Index tail = 0;
        while (box.left + head < box.right - tail && box.top + head < box.bottom - tail &&
               equal(box.right - 1 - tail, box.bottom - 1 - tail)) {
            ++tail;
        }
        if (tail > 0) {
            tasks.emplace_back(Run{box.right - tail, box.bottom - tail, tail});
        }
        const Box inner{box.left + head, box.top + head, box.right - tail, box.bottom - tail};
        if (inner.left < inner.right && inner.top < inner.bottom) {
            if (const auto middle = middlePoint(inner)) {
                tasks.emplace_back(Box{middle->first, middle->second, inner.right, inner.bottom});
                tasks.emplace_back(Box{inner.left, inner.top, middle->first, middle->second});
            }
        }
        if (head > 0) {
            tasks.emplace_back(Run{box.left, box.top, head});
        }
    }

    Index& forward(Index k) { return forward_[static_cast<std::size_t>(k + maxD_ + 1)]; }
    // The entry of a diagonal that may lie outside the arrays: -1 there, as never reached.
    Index reached(const std::vector<Index>& paths, Index k) const {
        return k >= -reach_ && k <= reach_ ? paths[static_cast<std::size_t>(k + maxD_ + 1)] : -1;
    }
    Index& backward(Index k) { return backward_[static_cast<std::size_t>(k + maxD_ + 1)]; }

    // A point on a shortest path through the box, strictly inside it, where the furthest paths
    // from both corners meet; nothing when the step limit is reached first. The box starts and
    // ends with a change on both sides, so the path costs at least 2 and the point splits it.
    std::optional<std::pair<Index, Index>> middlePoint(const Box& box) {
        const Index n = box.right - box.left;
        const Index m = box.bottom - box.top;
        const Index delta = n - m;
        const bool odd = delta % 2 != 0;
        const Index dMax = std::min((n + m + 1) / 2, maxD_);
        // Only the diagonals this box can reach are made unreached, and that counts as steps:
        // the limit bounds all the work, however the boxes split.
        if (stepsLeft_ <= 0) {
            return std::nullopt;
        }
        reach_ = dMax + 1;
        stepsLeft_ -= 2 * reach_ + 1;
        for (Index k = -reach_; k <= reach_; ++k) {
            forward(k) = -1;
            backward(k) = -1;
        }
        forward(1) = 0;
        backward(1) = 0;
        Frontier ahead{forward_};
        Frontier behind{backward_};
        for (Index d = 0; d < dMax && stepsLeft_ > 0; ++d) {
            for (Index k = -d + ahead.start; k <= d - ahead.end; k += 2) {
                const Index x = advance(ahead, d, k, n, m, [&](Index at, Index y) {
                    return equal(box.left + at, box.top + y);
                });
                if (inBox(ahead, x, x - k, n, m) && odd &&
                    meets(x, reached(backward_, delta - k), n, delta - k)) {
                    return inside(box, x, x - k);
                }
            }
            for (Index k = -d + behind.start; k <= d - behind.end; k += 2) {
                const Index u = advance(behind, d, k, n, m, [&](Index at, Index v) {
                    return equal(box.right - 1 - at, box.bottom - 1 - v);
                });
                const Index x = reached(forward_, delta - k);
                if (inBox(behind, u, u - k, n, m) && !odd && meets(x, u, n, delta - k)) {
                    return inside(box, x, x - (delta - k));
                }
            }
        }
        return std::nullopt;
    }

    // The paths of one direction: the furthest point on each diagonal, and how many diagonals
    // at each edge ran off the box and are not followed again.
    struct Frontier {
        std::vector<Index>& paths;
        Index start = 0;
        Index end = 0;
    };

    // Takes the path of cost d on diagonal k one step from a neighbour's and along its equal
    // lines; returns how far it reached.
    template <typename Equal>
    Index advance(Frontier& frontier, Index d, Index k, Index n, Index m, Equal equalAt) {
        const auto path = [&](Index diagonal) -> Index& {
            return frontier.paths[static_cast<std::size_t>(diagonal + maxD_ + 1)];
        };
        Index x = k == -d || (k != d && path(k - 1) < path(k + 1)) ? path(k + 1) : path(k - 1) + 1;
        const Index start = x;
        while (x < n && x - k < m && equalAt(x, x - k)) {
            ++x;
        }
        stepsLeft_ -= 1 + x - start;
        path(k) = x;
        return x;
    }

    // False, and the diagonal left from now on, when its path ran off the box.
    static bool inBox(Frontier& frontier, Index x, Index y, Index n, Index m) {
        if (x > n) {
            frontier.end += 2;
            return false;
        }
        if (y > m) {
            frontier.start += 2;
            return false;
        }
        return true;
    }

    // The forward path reached x and the backward path the distance u from the right end on
    // the same diagonal: they overlap. A diagonal beyond the box's reach was never reached.
    bool meets(Index x, Index u, Index n, Index diagonal) const {
        return diagonal >= -reach_ && diagonal <= reach_ && x >= 0 && u >= 0 && x + u >= n;
    }

    // The point in the box's coordinates when it splits the box; nothing when it does not
    // (which a shortest path never gives, but no input may make the search loop).
    static std::optional<std::pair<Index, Index>> inside(const Box& box, Index x, Index y) {
        const Index n = box.right - box.left;
        const Index m = box.bottom - box.top;
        if (x < 0 || y < 0 || x > n || y > m || x + y == 0 || (x == n && y == m)) {
            return std::nullopt;
        }
        return std::pair{box.left + x, box.top + y};
    }

    std::span<const std::uint32_t> a_;
    std::span<const std::uint32_t> b_;
    std::int64_t stepsLeft_;
    Index maxD_;  // the highest cost searched: the step limit or the whole box is reached first
    Index reach_ = 0;              // the diagonals -reach_ to reach_ hold the current box's paths
    std::vector<Index> forward_;   // furthest x reached on each diagonal x - y
    std::vector<Index> backward_;  // the same from the end: furthest distance from the right
    std::vector<Run> runs_;
};

}  // namespace

std::vector<DiffHunk> DiffSequences(std::span<const std::uint32_t> base,
                                    std::span<const std::uint32_t> side, std::uint32_t symbolCount,
                                    std::int64_t stepLimit) {
    const Shared a = SharedLines(base, Present(side, symbolCount));
    const Shared b = SharedLines(side, Present(base, symbolCount));
    const std::vector<Run> runs = MyersSearch(a.symbols, b.symbols, stepLimit).runs();

    std::vector<DiffHunk> hunks;
    std::size_t baseAt = 0;
    std::size_t sideAt = 0;
    const auto changeUpTo = [&](std::size_t baseLine, std::size_t sideLine) {
        if (baseLine > baseAt || sideLine > sideAt) {
            hunks.push_back({baseAt, baseLine, sideAt, sideLine});
        }
    };
    for (const Run& run : runs) {
        for (Index i = 0; i < run.length; ++i) {
            const std::size_t baseLine = a.original[static_cast<std::size_t>(run.x + i)];
            const std::size_t sideLine = b.original[static_cast<std::size_t>(run.y + i)];
            changeUpTo(baseLine, sideLine);
            baseAt = baseLine + 1;
            sideAt = sideLine + 1;
        }
    }
    changeUpTo(base.size(), side.size());
    return hunks;
}

}  // namespace mirquet
