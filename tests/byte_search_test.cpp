#include "platform/text/byte_search.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace mirquet {
namespace {

// Runs across the 16-byte blocks the search looks at, at the text's ends, one byte short, and
// of two bytes of the range side by side.
TEST(HoldsByteRun, FindsWhatASearchForEachRunFinds) {
    std::mt19937 random(11);
    const std::string pieces[] = {"=",
                                  "<",
                                  ">",
                                  "==",
                                  "<<<",
                                  ">>>>",
                                  "======",
                                  "=<",
                                  "a",
                                  "\r\n",
                                  std::string(15, 'x'),
                                  std::string(16, '?')};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (int n = round % 24; n > 0; --n) {
            text += pieces[pick(random)];
        }
        const bool expected = text.find("<<<<<<<") != std::string::npos ||
                              text.find("=======") != std::string::npos ||
                              text.find(">>>>>>>") != std::string::npos;
        ASSERT_EQ(HoldsByteRun(text, '<', '>', 7), expected) << text;
    }
    EXPECT_FALSE(HoldsByteRun("???????", '<', '>', 7));  // '?' is just past the range
}

TEST(FindByte, FindsWhatStringViewFindFinds) {
    for (std::size_t size = 0; size <= 40; ++size) {
        for (std::size_t at = 0; at <= size; ++at) {
            std::string text(size, 'a');
            if (at < size) {
                text[at] = '=';
                text.back() = '=';  // a later copy is not the one found
            }
            ASSERT_EQ(FindByte(text, '='), std::string_view(text).find('=')) << text;
        }
    }
}

}  // namespace
}  // namespace mirquet
