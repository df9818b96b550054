#include "platform/text/line_splitter.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace mirquet {
namespace {

// The splitter looks for line ends a block at a time: its lines must be NextLine's for texts
// of every kind of line end, with lines that cross, fill and end at block boundaries.
TEST(LineSplitter, GivesTheLinesThatNextLineGives) {
    std::mt19937 random(7);
    const std::string pieces[] = {"\r\n",
                                  "\r",
                                  "\n",
                                  "a",
                                  "=",
                                  " ",
                                  std::string(31, 'x'),
                                  std::string(32, 'y'),
                                  std::string(33, 'z')};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int n = round % 40; n > 0; --n) {
            text += pieces[pick(random)];
        }
        for (const LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf}) {
            LineSplitter lines(text, lineEnd);
            std::string_view rest = text;
            while (!rest.empty()) {
                ASSERT_FALSE(lines.atEnd());
                const SplitLine expected = NextLine(rest, lineEnd);
                const SplitLine line = lines.next();
                ASSERT_EQ(line.line.data(), expected.line.data());
                ASSERT_EQ(line.line.size(), expected.line.size());
                ASSERT_EQ(line.taken, expected.taken);
                rest.remove_prefix(expected.taken);
            }
            ASSERT_TRUE(lines.atEnd());
        }
    }
}

}  // namespace
}  // namespace mirquet
