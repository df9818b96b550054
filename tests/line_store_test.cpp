/*
 * Checks how a text is read into the session's numbered work arrays, how far those arrays grow,
 * which index ranges they give out, which lines count as blank or comment, and which file numbers
 * CloseAllFiles closes. Most tests build a TestSession, fill it through loadLines or by writing a
 * line directly, and then look at the state, the messages shown or the open files. Text lines
 * count from 1, and index 0 stays an empty line.
 */
#include "document/line_store.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

using testing::TestSession;

// Each line carries its own number, so a test can tell which line landed at an index: a count of 2
// gives k1=1 and k2=1, each ended by CR LF. A count of 0 gives an empty text.
std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "k" + std::to_string(i) + "=1\r\n";
    }
    return text;
}

struct CapacityCase {
    const char* name;
    int lines;
    int32_t capacity;
};

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, GrowsInStepsOf100WhenALineFillsTheHighestIndex) {
    TestSession t;
    t.loadLines(NumberedLines(GetParam().lines));
    EXPECT_EQ(t.state.LineCount, GetParam().lines);
    EXPECT_EQ(t.state.Capacity, GetParam().capacity);
    EXPECT_EQ(t.state.ErrorFlag, 0);
    // These arrays must grow together, because the same index is used across them.
    const int32_t uppers[] = {
        t.state.Lines.upper(),        t.state.Scratch.upper(),     t.state.ItemKey.upper(),
        t.state.SortKey.upper(),      t.state.SectionName.upper(), t.state.SectionHeader.upper(),
        t.state.SectionStart.upper(), t.state.SectionKind.upper(), t.state.ItemNumber.upper(),
        t.state.EntryLine.upper(),    t.state.EntryStart.upper(),  t.state.Order.upper()};
    for (const int32_t upper : uppers) {
        EXPECT_EQ(upper, GetParam().capacity);
    }
    EXPECT_EQ(t.state.Lines(0), "");
    // Without lines, the last index is 0, which holds the empty line and not k0=1.
    if (GetParam().lines > 0) {
        EXPECT_EQ(t.state.Lines(GetParam().lines), "k" + std::to_string(GetParam().lines) + "=1");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Capacity,
                         ::testing::Values(CapacityCase{"noLine", 0, 2000},
                                           CapacityCase{"lines1999", 1999, 2000},
                                           CapacityCase{"lines2000", 2000, 2100},
                                           CapacityCase{"lines2101", 2101, 2200},
                                           CapacityCase{"lines20000", 20000, 20100}),
                         testing::CaseName());

// The table above accepts 20000 lines, so 20001 is the smallest count refused; the lines up to the
// limit stay counted.
TEST(ReadLines, RefusesAFileOfMoreThan20000Lines) {
    TestSession t;
    t.loadLines(NumberedLines(20001), "big.ini");
    EXPECT_EQ(t.state.ErrorFlag, 1);
    EXPECT_EQ(t.state.LineCount, 20000);
    ASSERT_EQ(t.ui.messages.size(), 1U);
    EXPECT_EQ(t.ui.messages[0],
              testing::Shown({.title = "Ending Sub ReadLines:",
                              .message = "The input file has more than 20000 lines.",
                              .file = "big.ini"}));
}

TEST(ReadLines, EmptyFileAfterALongerOneLeavesNoLines) {
    TestSession t;
    t.loadLines("a\r\nb\r\n");
    RecreateWorkArrays(t.state);
    t.loadLines("");
    EXPECT_EQ(t.state.LineCount, 0);
}

TEST(WorkArray, RangesAreCheckedAndReadOnlyWhatWasWritten) {
    WorkArray<int32_t> numbers;
    numbers.resize(1000);
    numbers(3) = 7;
    // Both ends belong to the range, so 1 to 3 gives three entries, and those never assigned read
    // as 0.
    const auto range = numbers.entries(1, 3);
    EXPECT_EQ(std::vector<int32_t>(range.begin(), range.end()), (std::vector<int32_t>{0, 0, 7}));
    // A last index one below the first means an empty range, not an error.
    EXPECT_TRUE(numbers.entries(5, 4).empty());
    EXPECT_THROW(numbers.entries(-1, 3), std::out_of_range);
    EXPECT_THROW(numbers.entries(990, 1001), std::out_of_range);
    // Reading through a const array fails even within the size if the range goes beyond what was
    // written.
    EXPECT_THROW(std::as_const(numbers).entries(0, 999), std::out_of_range) << "not written yet";
    // Entry 9 of a range that starts at 990 is index 999, which can then be read through the const
    // array.
    numbers.entries(990, 999)[9] = 5;
    EXPECT_EQ(std::as_const(numbers)(999), 5);
}

// A tab is not skipped like a space, so a tab before a semicolon makes an ordinary line.
TEST(IsBlankOrComment, OnlySpacesAndSemicolonsCount) {
    TestSession t;
    const std::pair<std::string, int> cases[] = {
        {"", 1},
        {"   ", 1},
        {";x", 1},
        {"  ;x", 1},
        {"\t", 0},
        {"\t;x", 0},
        {"[CONFIGURATION]", 0},
        {"key=1", 0},
        {"a;b", 0},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE("line: '" + line + "'");
        t.state.Lines(1) = line;
        EXPECT_EQ(IsBlankOrComment(t.state, 1), expected);
    }
    EXPECT_EQ(IsBlankOrComment(t.state, 0), 1) << "line 0 is always empty";
}

TEST(CloseAllFiles, ClosesTheCommandFilesAndIgnoresOthers) {
    TestSession t;
    CloseAllFiles(t.files);
    t.fileSystem.files["f"] = "x";
    for (const int number : {1, 2, 3, 4, 5}) {
        ASSERT_TRUE(t.files.openForReading(number, "f"));
    }
    CloseAllFiles(t.files);
    for (const int number : {1, 2, 3, 5}) {
        EXPECT_FALSE(t.files.isOpen(number));
    }
    // Number 4 was opened like the others, so it shows that the call closes certain numbers and
    // not whatever is open.
    EXPECT_TRUE(t.files.isOpen(4));
}

}  // namespace mirquet
