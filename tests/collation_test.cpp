#include "document/collation.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace mirquet {
namespace {

class LocaleName : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
            unsetenv(name);
        }
    }
    static std::string With(const char* all, const char* collate, const char* lang) {
        const auto set = [](const char* name, const char* value) {
            value == nullptr ? unsetenv(name) : setenv(name, value, 1);
        };
        set("LC_ALL", all);
        set("LC_COLLATE", collate);
        set("LANG", lang);
        return CollationLocaleName();
    }
};

TEST_F(LocaleName, ComesFromTheFirstVariableSetWithoutItsCodeSet) {
    EXPECT_EQ(With("de_DE.UTF-8", "sv_SE", "fr_FR"), "de_DE");
    EXPECT_EQ(With("", "sv_SE.ISO-8859-1", "fr_FR"), "sv_SE");
    EXPECT_EQ(With(nullptr, nullptr, "sr_RS.UTF-8@latin"), "sr_RS@latin");
    EXPECT_EQ(With("C.UTF-8", nullptr, "de_DE"), "");
    EXPECT_EQ(With("POSIX", nullptr, nullptr), "");
    EXPECT_EQ(With(nullptr, nullptr, nullptr), "");
}

// The sign of the comparison.
int Order(const Collator& collator, std::string_view a, std::string_view b) {
    const int result = Compare(collator, a, b);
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

}  // namespace
}  // namespace mirquet
