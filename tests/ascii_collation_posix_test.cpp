// The ASCII table must say what ICU says: for every pair of ASCII characters and for many random
// ASCII texts, in each locale the tests use, and it must order the plain texts there.
#include <gtest/gtest.h>
#include <unicode/uloc.h>
#include <unicode/uset.h>

#include <algorithm>
#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/collation/ascii_collation_table.h"
#include "platform/collation/icu_collator.h"
#include "platform/collation/known_collations.h"

namespace mirquet {
namespace {

int Sign(int order) {
    return (order > 0) - (order < 0);
}

// Texts of up to eight characters drawn from the alphabet, with runs of the same letter in
// either case, so that many pairs share a prefix or differ in case only.
std::vector<std::string> RandomTexts(const std::string& alphabet, int count) {
    std::mt19937 random(21);
    std::uniform_int_distribution<std::size_t> length(0, 8);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::vector<std::string> texts;
    for (int n = 0; n < count; ++n) {
        std::string text;
        for (std::size_t k = length(random); k > 0; --k) {
            text += alphabet[pick(random)];
        }
        texts.push_back(text);
    }
    return texts;
}

std::string AllAscii() {
    std::string all;
    for (int c = 0; c < 128; ++c) {
        all += static_cast<char>(c);
    }
    return all;
}

class AsciiCollation : public ::testing::TestWithParam<const char*> {};

TEST_P(AsciiCollation, AgreesWithIcuOnEveryPairOfCharacters) {
    const IcuCollator collator(GetParam());
    const AsciiCollationTable& table = collator.asciiTable();
    const std::string all = AllAscii();
    for (const char a : all) {
        for (const char b : all) {
            const std::string_view textA(&a, 1);
            const std::string_view textB(&b, 1);
            const int icu = Sign(collator.compareByIcu(textA, textB));
            if (const auto order = table.compare(textA, textB)) {
                ASSERT_EQ(*order, icu) << "characters " << int(a) << " and " << int(b);
            }
            ASSERT_EQ(Sign(collator.compare(textA, textB)), icu);
        }
    }
}

TEST_P(AsciiCollation, AgreesWithIcuOnRandomTexts) {
    const IcuCollator collator(GetParam());
    // Printable characters, and a few that a table may not order: controls and DEL.
    for (const std::string& alphabet :
         {std::string("aAbBiIvVwWzZ09-_ =.;~"), AllAscii().substr(32, 95), AllAscii()}) {
        const std::vector<std::string> texts = RandomTexts(alphabet, 700);
        for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
            for (std::size_t j = i; j < texts.size(); j += 7) {
                ASSERT_EQ(Sign(collator.compare(texts[i], texts[j])),
                          Sign(collator.compareByIcu(texts[i], texts[j])))
                    << '"' << texts[i] << "\" and \"" << texts[j] << '"';
            }
        }
    }
}

TEST_P(AsciiCollation, OrdersPlainSettingsWithoutIcu) {
    const IcuCollator collator(GetParam());
    const AsciiCollationTable& table = collator.asciiTable();
    EXPECT_TRUE(table.compare("MENU12=CD C:\\", "param3=\"%P%N\" /x").has_value());
    EXPECT_FALSE(table.compare("menu", "m\xC3\xA9nu").has_value()) << "beyond ASCII";
    EXPECT_FALSE(table.compare("menu", std::string("me\0nu", 5)).has_value()) << "ignorable";
    EXPECT_EQ(table.compare("Menu", "mENU"), 0) << "case ignored";
}

INSTANTIATE_TEST_SUITE_P(Locales, AsciiCollation, ::testing::Values("", "en_US", "sv_SE"));

// Turkish gives I a place of its own (the capital of dotless i), Czech "ch" and Danish "aa"
// their own letters: the table orders nothing there, and ICU decides.
TEST(AsciiCollation, LeavesLocalesThatTailorAsciiToIcu) {
    for (const char* locale : {"tr_TR", "cs_CZ", "da_DK", "en_US@colNumeric=yes"}) {
        const IcuCollator collator(locale);
        EXPECT_FALSE(collator.asciiTable().compare("a", "b").has_value()) << locale;
    }
    const IcuCollator turkish("tr_TR");
    EXPECT_EQ(Sign(turkish.compare("I", "i")), -1) << "dotless I sorts before i";
    const IcuCollator numeric("en_US@colNumeric=yes");
    EXPECT_EQ(Sign(numeric.compare("item9", "item10")), -1);
}

TEST(AsciiCollation, AgreesWithIcuInTurkish) {
    const IcuCollator collator("tr_TR");
    const std::vector<std::string> texts = RandomTexts("iIhHjJ-1", 400);
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        ASSERT_EQ(Sign(collator.compare(texts[i], texts[i + 1])),
                  Sign(collator.compareByIcu(texts[i], texts[i + 1])));
    }
}

// The tables written when the program was built must be the ones ICU gives now, for every
// locale it offers: else a run would order ASCII texts as another ICU does.
TEST(KnownAsciiTables, AreTheTablesIcuGivesForEveryLocale) {
    std::vector<std::string> names = {""};
    for (int32_t i = 0; i < uloc_countAvailable(); ++i) {
        names.emplace_back(uloc_getAvailable(i));
    }
    for (const std::string& name : names) {
        const auto known = KnownAsciiTable(name);
        ASSERT_TRUE(known.has_value()) << name;
        EXPECT_EQ(known->ranks(), IcuCollator(name).asciiTable().ranks()) << name;
    }
    EXPECT_FALSE(KnownAsciiTable("en_US@colNumeric=yes").has_value()) << "ICU decides";
    EXPECT_FALSE(KnownAsciiTable("xx_NOWHERE").has_value());
}

// A known table that is not the loaded ICU's (other collation data than the build's) stops the
// sort when ICU is loaded, rather than letting a sort compare by two orders.
TEST(KnownAsciiTables, AnotherThanIcusStopsTheSortWhenIcuIsLoaded) {
    std::array<std::uint8_t, 256> ranks = IcuCollator("").asciiTable().ranks();
    std::swap(ranks['a'], ranks['b']);
    std::swap(ranks['A'], ranks['B']);
    const IcuCollator collator("", AsciiCollationTable::FromRanks(ranks));
    EXPECT_GT(collator.compare("a", "b"), 0) << "the known table decides";
    EXPECT_THROW(collator.compare("a", "\xC3\xA9"), std::runtime_error);
    EXPECT_LT(collator.compare("a", "b"), 0) << "ICU decides from then on";
}

// The table relies on the root order having no contraction and no expansion among ASCII
// characters; a tailoring that adds one is caught by its rules (below).
TEST(AsciiCollation, RootOrderHasNoContractionsOrExpansionsOfAscii) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* root = ucol_open("", &status);
    USet* contractions = uset_openEmpty();
    USet* expansions = uset_openEmpty();
    ucol_getContractionsAndExpansions(root, contractions, expansions, true, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (UChar32 c = 0; c < 128; ++c) {
        EXPECT_FALSE(uset_contains(expansions, c)) << c;
    }
    for (int32_t item = 0; item < uset_getItemCount(contractions); ++item) {
        UChar32 start = 0;
        UChar32 end = 0;
        UChar text[64];
        const int32_t length = uset_getItem(contractions, item, &start, &end, text, 64, &status);
        ASSERT_TRUE(U_SUCCESS(status));
        const bool ascii =
            std::all_of(text, text + std::max(length, 0), [](UChar c) { return c < 128; });
        EXPECT_FALSE(length > 0 && ascii) << "contraction " << item;
    }
    uset_close(contractions);
    uset_close(expansions);
    ucol_close(root);
}

struct RulesCase {
    std::u16string rules;
    bool tailorsAscii;
};

TEST(TailorsAscii, FindsAsciiItemsInTheRules) {
    const RulesCase cases[] = {
        {u"", false},
        {u"&D<<\u0111<<<\u0110&t<<<\u00FE/h&Y<<u\u0308<<<U\u0308&[before 1]\u01C0<\u00E5", false},
        {u"[caseFirst upper]&AE<<\u00E4<<<\u00C4", false},
        {u"&[before 1]i<\u0131<<<I&i<<<\u0130", true},
        {u"&H<ch<<<cH<<<Ch<<<CH", true},
        {u"&\u00E5<<<aa", true},
        {u"&a<'-'", true},
        {u"&x<*\u00E0b\u00E1", true},
        {u"&x<*\u00E0\u00E1", false},
        {u"&x<a|\u0301", false},
        {u"&x<a|b", true},
        {u"[import de-u-co-phonebk]", true},
    };
    for (const RulesCase& c : cases) {
        EXPECT_EQ(TailorsAscii(c.rules), c.tailorsAscii)
            << std::string(c.rules.begin(), c.rules.end());
    }
}

}  // namespace
}  // namespace mirquet
