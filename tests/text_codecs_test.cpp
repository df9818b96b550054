// The codecs under every file form: one UTF-8 decoder for the lenient reading of text decoded
// from UTF-16 and for the strict test of valid UTF-8, and the way back to UTF-16.
#include "platform/text/text_codecs.h"

#include <gtest/gtest.h>

#include <string>

#include "support/named_cases.h"

namespace mirquet {

struct DecodeCase {
    const char* name;
    std::string bytes;
    char32_t codePoint;
    std::size_t length;
    bool wellFormed;
};

class Utf8 : public ::testing::TestWithParam<DecodeCase> {};

// One decoder serves both the lenient reading of text decoded from UTF-16 files (surrogates
// kept) and the strict test for valid UTF-8.
TEST_P(Utf8, DecodesOneCharacterLenientlyAndTellsWhetherItIsWellFormed) {
    const DecodeCase& c = GetParam();
    const Utf8Character decoded = DecodeUtf8(c.bytes, 0);
    EXPECT_EQ(decoded.codePoint, c.codePoint);
    EXPECT_EQ(decoded.length, c.length);
    EXPECT_EQ(decoded.wellFormed, c.wellFormed);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.wellFormed && c.length == c.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8,
    ::testing::Values(DecodeCase{"ascii", "a", 'a', 1, true},
                      DecodeCase{"twoBytes", "\xC3\xA4", 0xE4, 2, true},
                      DecodeCase{"fourBytes", "\xF0\x9F\x98\x80", 0x1F600, 4, true},
                      DecodeCase{"surrogateKeptButNotValid", "\xED\xA0\x80", 0xD800, 3, false},
                      DecodeCase{"overlongKeptButNotValid", "\xC0\x80", 0, 2, false},
                      DecodeCase{"truncated", "\xE4\xB8", 0xFFFD, 1, false},
                      DecodeCase{"strayContinuation", "\x80", 0xFFFD, 1, false},
                      DecodeCase{"beyondUnicode", "\xF4\x90\x80\x80", 0xFFFD, 1, false},
                      DecodeCase{"latin1Byte", "\xE4rger", 0xFFFD, 1, false}),
    testing::CaseName());

TEST(TextCodecs, Utf16OfTheHeldTextKeepsUnpairedSurrogates) {
    EXPECT_EQ(Utf8ToUtf16("a\xED\xA0\x80\xF0\x9F\x98\x80"), u"a\xD800\U0001F600");
    EXPECT_EQ(Utf16Length("a\xED\xA0\x80\xF0\x9F\x98\x80"), 4U);
}

}  // namespace mirquet
