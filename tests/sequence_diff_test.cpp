// The difference of two sequences: a correct edit for any input and any step limit, and a
// shortest one (measured against the longest common subsequence) when the limit is not reached.
#include "merge/lines/sequence_diff.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mirquet {

using Sequence = std::vector<std::uint32_t>;

// The side rebuilt from base and the hunks; fails the test when the hunks are out of order,
// touch, or claim lines equal that are not.
Sequence Apply(const Sequence& base, const Sequence& side, const std::vector<DiffHunk>& hunks) {
    // Walks both sequences at once: baseAt and sideAt are the next positions not yet accounted
    // for.
    Sequence rebuilt;
    std::size_t baseAt = 0;
    std::size_t sideAt = 0;
    const auto copyEqualUpTo = [&](std::size_t baseEnd) {
        for (; baseAt < baseEnd; ++baseAt, ++sideAt) {
            EXPECT_LT(sideAt, side.size());
            EXPECT_EQ(base[baseAt], sideAt < side.size() ? side[sideAt] : ~0U);
            rebuilt.push_back(base[baseAt]);
        }
    };
    for (std::size_t i = 0; i < hunks.size(); ++i) {
        const DiffHunk& hunk = hunks[i];
        // Ends are exclusive, so the strict comparison demands at least one equal line between two
        // hunks; neighbours without a gap should have been one hunk.
        EXPECT_TRUE(i == 0 || hunk.baseBegin > hunks[i - 1].baseEnd) << "hunk " << i;
        // One range may be empty, for a pure insertion or deletion, but not both.
        EXPECT_TRUE(hunk.baseBegin < hunk.baseEnd || hunk.sideBegin < hunk.sideEnd);
        copyEqualUpTo(hunk.baseBegin);
        // Checks that the equal run before the hunk is as long in side as in base.
        EXPECT_EQ(hunk.sideBegin, sideAt);
        rebuilt.insert(rebuilt.end(), side.begin() + static_cast<std::ptrdiff_t>(hunk.sideBegin),
                       side.begin() + static_cast<std::ptrdiff_t>(hunk.sideEnd));
        baseAt = hunk.baseEnd;
        sideAt = hunk.sideEnd;
    }
    copyEqualUpTo(base.size());
    return rebuilt;
}

// Counts the base lines outside the hunks: with a base of 10 and hunks over [2, 4) and [7, 7) that
// is 8, as an insertion costs no base line.
std::size_t EqualLines(const std::vector<DiffHunk>& hunks, std::size_t baseSize) {
    std::size_t changed = 0;
    for (const DiffHunk& hunk : hunks) {
        changed += hunk.baseEnd - hunk.baseBegin;
    }
    return baseSize - changed;
}

// Keeps a single row of the usual table: row[j + 1] is the best length for the part of a read so
// far and the first j + 1 symbols of b. The old row[j + 1] is saved before it is overwritten, as
// the next column needs it as its diagonal. For {1, 2} and {2, 1} the row ends as 0, 1, 1, so the
// result is 1.
std::size_t LongestCommonSubsequence(const Sequence& a, const Sequence& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (const std::uint32_t x : a) {
        std::size_t diagonal = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::size_t above = row[j + 1];
            row[j + 1] = x == b[j] ? diagonal + 1 : std::max(row[j + 1], row[j]);
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The length runs from 0 to maxSize inclusive, so empty sequences occur too; the symbols lie below
// the count given.
Sequence Random(std::mt19937& random, std::size_t maxSize, std::uint32_t symbols) {
    Sequence sequence(random() % (maxSize + 1));
    for (auto& symbol : sequence) {
        symbol = static_cast<std::uint32_t>(random() % symbols);
    }
    return sequence;
}

TEST(DiffSequences, FindsAShortestCorrectEditOfRandomSequences) {
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(17);
    for (int round = 0; round < 3000; ++round) {
        // From 2 to 8 different symbols; few symbols give many chance matches and so many rival
        // edits.
        const std::uint32_t symbols = 2 + static_cast<std::uint32_t>(round % 7);
        const Sequence base = Random(random, 40, symbols);
        const Sequence side = Random(random, 40, symbols);
        const auto hunks = DiffSequences(base, side, symbols);
        ASSERT_EQ(Apply(base, side, hunks), side) << "round " << round;
        ASSERT_EQ(EqualLines(hunks, base.size()), LongestCommonSubsequence(base, side))
            << "round " << round;
    }
}

TEST(DiffSequences, StaysCorrectWhenTheStepLimitCutsTheSearchShort) {
    std::mt19937 random(18);
    // Only correctness is asked for here, not the shortest edit, and a limit of 0 must still yield
    // a usable result.
    for (const std::int64_t limit : {0, 1, 5, 50, 500}) {
        for (int round = 0; round < 300; ++round) {
            const Sequence base = Random(random, 200, 3);
            const Sequence side = Random(random, 200, 3);
            ASSERT_EQ(Apply(base, side, DiffSequences(base, side, 3, limit)), side)
                << "limit " << limit << ", round " << round;
        }
    }
}

TEST(DiffSequences, FindsTheFewEditsOfALongSequence) {
    Sequence base(100000);
    for (std::size_t i = 0; i < base.size(); ++i) {
        base[i] = static_cast<std::uint32_t>(i % 1000);
    }
    Sequence side = base;
    side.erase(side.begin() + 500);
    side.insert(side.begin() + 70000, 7);
    // The base holds 0 to 999, so 1000 matches nothing in it; it also raises the symbol count
    // passed below to 1001.
    side[99000] = 1000;
    const auto hunks = DiffSequences(base, side, 1001);
    EXPECT_EQ(Apply(base, side, hunks), side);
    // The deletion and the replacement each take one base line out of the equal ones, the
    // insertion none: 99998 remain.
    EXPECT_EQ(EqualLines(hunks, base.size()), base.size() - 2);
}

}  // namespace mirquet
