/*
 * Checks that CollationKeys gives the same comparisons and the same order as calling the collator
 * on the texts directly. Generated texts are compared pair by pair in several locales and in both
 * letter cases, and the order of the keys is then matched against a stable sort through Compare.
 * The collator is the reference there, so no expected order is written down. The last test instead
 * fixes a small example by its indices.
 */
#include "convert/collation_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "document/text.h"

namespace mirquet {
namespace {

// Two comparisons may agree and still return different numbers, so 7 and 1 both become 1 before
// they are matched.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Texts that meet every path of the keys: shared prefixes longer than the eight bytes of a
// head, shorter texts, letter case, bytes without a rank (Latin-1, UTF-8, control characters)
// and the letters that Turkish and Swedish order in their own way.
std::vector<std::string> MixedTexts() {
    const std::vector<std::string> pieces = {"ShowHiddenSystem",
                                             "showhidden",
                                             "SHOWHIDDENFILES",
                                             "a",
                                             "A",
                                             "ab",
                                             "a b",
                                             "a-b",
                                             "a_b",
                                             "I",
                                             "i",
                                             "\xc4\xb0",
                                             "\xe9",
                                             "\xc3\xa9",
                                             "z",
                                             "Z",
                                             "\xc3\xa5",
                                             "aa",
                                             "=1",
                                             "9",
                                             "\t",
                                             "\x01"};
    // The fixed seed and the plain remainder give the same texts on every platform; the standard
    // fixes the engine's numbers but not those of its distributions.
    std::mt19937 random(21);
    // The loop cannot produce the empty text, because it joins one to four pieces.
    std::vector<std::string> texts = {""};
    for (int n = 0; n < 120; ++n) {
        std::string text;
        const auto count = random() % 4;
        for (unsigned k = 0; k <= count; ++k) {
            text += pieces[random() % pieces.size()];
        }
        texts.push_back(text);
    }
    return texts;
}

class CollationKeysInLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(CollationKeysInLocale, CompareAndOrderAsTheCollatorDoes) {
    const auto collator = MakeCollator(GetParam());
    const std::vector<std::string> owned = MixedTexts();
    const std::vector<std::string_view> texts(owned.begin(), owned.end());
    for (const LetterCase letterCase : {LetterCase::AsGiven, LetterCase::Upper}) {
        std::vector<std::string> asRead;
        for (const std::string& text : owned) {
            // The reference gets text that is already in upper case, while the keys get the given
            // text and the letter case to apply.
            asRead.push_back(letterCase == LetterCase::Upper ? UpperCase(text) : text);
        }
        const CollationKeys keys(*collator, texts, letterCase);
        for (std::size_t a = 0; a < texts.size(); ++a) {
            for (std::size_t b = 0; b < texts.size(); ++b) {
                ASSERT_EQ(Sign(keys.compare(a, b)), Sign(Compare(*collator, asRead[a], asRead[b])))
                    << "\"" << asRead[a] << "\" against \"" << asRead[b] << "\"";
            }
        }
        std::vector<int32_t> expected(texts.size());
        std::iota(expected.begin(), expected.end(), 0);
        // Stability matters: texts that compare equal must stay in input order, and order() is
        // held to the same.
        std::stable_sort(expected.begin(), expected.end(), [&](int32_t a, int32_t b) {
            return Compare(*collator, asRead[static_cast<std::size_t>(a)],
                           asRead[static_cast<std::size_t>(b)]) < 0;
        });
        EXPECT_EQ(keys.order(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, CollationKeysInLocale,
                         ::testing::Values("", "en_US", "sv_SE", "tr_TR", "da_DK"),
                         [](const auto& locale) {
                             // A test name may not be empty, so the root locale needs one.
                             const std::string name = locale.param;
                             return name.empty() ? std::string("root") : name;
                         });

TEST(CollationKeys, AllRankedTextsSortStablyAndEqualTextsKeepTheirOrder) {
    const auto collator = MakeCollator("");
    const std::vector<std::string_view> texts = {"Path=2",      "path=1",      "PATH=1",
                                                 "ShowHiddenX", "ShowHiddenA", "path=1"};
    const CollationKeys keys(*collator, texts, LetterCase::Upper);
    // Indices 1, 2 and 5 are equal in upper case and keep their input order, then Path=2 follows.
    // ShowHiddenA and ShowHiddenX share ten characters, so a head of eight bytes cannot decide
    // between them.
    EXPECT_EQ(keys.order(), (std::vector<int32_t>{1, 2, 5, 0, 4, 3}));
}

}  // namespace
}  // namespace mirquet
