/*
 * Checks how a locale name is taken from the environment, how collators order texts and how text
 * becomes UTF-16. With sets the three variables for a single call, so the result does not hang on
 * the machine's own settings. Order reduces a comparison to its sign, since only that is compared
 * here. The empty name that C and POSIX give is also the one that asks MakeCollator for the root
 * order.
 */
#include "platform/collation/collator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/text/text_codecs.h"
#include "support/scoped_environment.h"

namespace mirquet {
namespace {

// The locale name with the three variables set as given (nothing: not set).
std::string With(std::optional<std::string> all, std::optional<std::string> collate,
                 std::optional<std::string> lang) {
    const testing::ScopedEnvironment setAll("LC_ALL", all);
    const testing::ScopedEnvironment setCollate("LC_COLLATE", collate);
    const testing::ScopedEnvironment setLang("LANG", lang);
    // The name is worked out before the three guards go out of scope, so it sees the values set
    // above.
    return CollationLocaleName();
}

TEST(LocaleName, ComesFromTheFirstVariableSetWithoutItsCodeSet) {
    EXPECT_EQ(With("de_DE.UTF-8", "sv_SE", "fr_FR"), "de_DE");
    // An empty LC_ALL counts as not set, so LC_COLLATE decides.
    EXPECT_EQ(With("", "sv_SE.ISO-8859-1", "fr_FR"), "sv_SE");
    // Only the code set between the dot and the @ is dropped; the modifier stays.
    EXPECT_EQ(With(std::nullopt, std::nullopt, "sr_RS.UTF-8@latin"), "sr_RS@latin");
    EXPECT_EQ(With("C.UTF-8", std::nullopt, "de_DE"), "");
    EXPECT_EQ(With("POSIX", std::nullopt, std::nullopt), "");
    EXPECT_EQ(With(std::nullopt, std::nullopt, std::nullopt), "");
}

// The sign of the comparison.
int Order(const Collator& collator, std::string_view a, std::string_view b) {
    const int result = Compare(collator, a, b);
    // A result of 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
    return (result > 0) - (result < 0);
}

TEST(Collator, RootOrderIgnoresCaseButNotAccents) {
    const auto collator = MakeCollator("");
    EXPECT_EQ(Order(*collator, "menu", "MENU"), 0);
    EXPECT_EQ(Order(*collator, "cmd", "menu"), -1);
    EXPECT_EQ(Order(*collator, "Zoom=1", "accent=0"), 1) << "dictionary order, not codes";
    EXPECT_NE(Order(*collator, "\xC3\xA9", "e"), 0) << "accents count";
    EXPECT_EQ(Order(*collator, "\xE9", "\xC3\xA9"), 0) << "invalid UTF-8 reads as Latin-1";
}

TEST(Collator, FollowsTheLocale) {
    const auto swedish = MakeCollator("sv_SE");
    const auto german = MakeCollator("de_DE");
    // In Swedish, a-umlaut sorts after z; in German, next to a.
    EXPECT_EQ(Order(*swedish, "\xC3\xA4", "z"), 1);
    EXPECT_EQ(Order(*german, "\xC3\xA4", "z"), -1);
}

// The UTF-16 text that the Windows collator compares.
TEST(Collator, TextsReachTheWideCharacterServicesAsUtf16OrLatin1) {
    EXPECT_EQ(ToUtf16("menu"), u"menu");
    EXPECT_EQ(ToUtf16("\xC3\xA4\xE4\xB8\xAD\xF0\x9F\x98\x80"), u"\u00E4\u4E2D\U0001F600");
    EXPECT_EQ(ToUtf16("\xE4rger"), u"\u00E4rger") << "invalid UTF-8 reads as Latin-1";
    EXPECT_EQ(ToUtf16("\xED\xA0\x80"), u"\u00ED\u00A0\u0080") << "a surrogate is no valid UTF-8";
    // The explicit length 3 carries the text past its null character, where a plain literal would
    // end.
    EXPECT_EQ(ToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

}  // namespace
}  // namespace mirquet
