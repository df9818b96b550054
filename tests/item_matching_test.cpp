// Which item of a side continues which base item: by content, by caption, and by place among
// the items that stay, as the merge's identity of items rests on it.
#include "merge/item_matching.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "merge/ini_parser.h"
#include "platform/text/file_forms.h"
#include "support/named_cases.h"

namespace mirquet {

struct MatchingCase {
    std::string name;
    std::string base;  // the menu's lines, after a "[DirMenu]" header
    std::string side;
    std::vector<std::optional<std::size_t>> baseOf;
    std::vector<bool> byPlaceAlone;
};

namespace {

// A menu read as the merge reads it; the text and the model stay as long as its items.
struct Menu {
    explicit Menu(const std::string& lines) : text("[DirMenu]\n" + lines) {
        model = ParseIni(SplitLines(text, LineEnd::Lf));
        body = ParseBody(model.sections.front());
    }
    std::string text;
    IniModel model;
    SectionBody body;
};

}  // namespace

class ItemMatching : public ::testing::TestWithParam<MatchingCase> {};

TEST_P(ItemMatching, PairsEachSideItemWithTheBaseItemItContinues) {
    const Menu base(GetParam().base);
    const Menu side(GetParam().side);
    const ItemMatches matches = MatchItems(base.body.items, side.body.items);
    EXPECT_EQ(matches.baseOf, GetParam().baseOf);
    EXPECT_EQ(matches.byPlaceAlone, GetParam().byPlaceAlone);
}

const MatchingCase kMatchingCases[] = {
    {"moved and renumbered: by content",
     "menu1=A\ncmd1=a\nmenu2=B\ncmd2=b\n",
     "menu1=B\ncmd1=b\nmenu2=A\ncmd2=a\n",
     {1, 0},
     {false, false}},
    {"renamed: by the rest of its content",
     "menu1=A\ncmd1=a\nmenu2=B\ncmd2=b\n",
     "menu1=A\ncmd1=a\nmenu2=Bee\ncmd2=b\n",
     {0, 1},
     {false, false}},
    {"a button without caption, one field changed: by most of its lines",
     "button1=a\ncmd1=a\nparam1=1\nbutton2=b\ncmd2=b\nparam2=2\nbutton3=c\ncmd3=c\n",
     "button1=a\ncmd1=a\nparam1=1\nbutton2=b\ncmd2=b\nparam2=22\nbutton3=c\ncmd3=c\n",
     {0, 1, 2},
     {false, false, false}},
    {"every line replaced, between the same neighbours, same fields: by its place",
     "menu1=A\ncmd1=a\nmenu2=Music\ncmd2=m\nmenu3=C\ncmd3=c\n",
     "menu1=A\ncmd1=a\nmenu2=Songs\ncmd2=s\nmenu3=C\ncmd3=c\n",
     {0, 1, 2},
     {false, true, false}},
    {"replaced by an item of other fields: a new item",
     "menu1=A\ncmd1=a\nmenu2=Music\ncmd2=m\nmenu3=C\ncmd3=c\n",
     "menu1=A\ncmd1=a\nmenu2=-\nmenu3=C\ncmd3=c\n",
     {0, std::nullopt, 2},
     {false, false, false}},
    {"two candidates alike: neither is chosen by likeness",
     "button1=x\ncmd1=same\nbutton2=y\ncmd2=same\n",
     "button1=z\ncmd1=same\n",
     {std::nullopt},
     {false}},
};
INSTANTIATE_TEST_SUITE_P(Items, ItemMatching, ::testing::ValuesIn(kMatchingCases),
                         testing::CaseName());

}  // namespace mirquet
