// The merge by meaning, rule by rule: small files edited on both sides and the exact result.
#include "merge/merge.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "merge/lines/line_merge.h"
#include "merge/volatile_sections.h"
#include "platform/files/file_system.h"
#include "platform/text/file_forms.h"
#include "support/named_cases.h"

namespace mirquet {
namespace {

// Lines joined with LF after each.
std::string Lf(std::initializer_list<std::string_view> lines) {
    // Every entry gets its LF, the last one too, so an empty list gives an empty string and an
    // entry "" gives a blank line. A text whose last line has no line end can't be made here,
    // which is why one case in kFormCases spells its bytes out.
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// The bytes of a UTF-16 LE file with its byte order mark that holds the UTF-8 text.
std::string Utf16File(const std::string& text) {
    // Line ends go in as the caller wrote them, so the tests that want CR LF put \r\n into the
    // text themselves.
    return EncodeFile(text, Encoding::Utf16Le);
}

}  // namespace

// One merge of three whole files and what must come out of it. The tables fill it by position:
// base, ours, theirs, expected, then the two flags. Both flags default to false and stand last, so
// a clean case ends after the expected text, while a case that sets allSections has to state
// conflicted as well.
struct MergeCase {
    // The rule under test, put as a sentence; it tells which case of a table failed.
    std::string name;
    // The common ancestor. An empty string stands for a file that both sides added.
    std::string base;
    std::string ours;
    std::string theirs;
    // The whole result byte for byte, with the conflict markers, byte order mark and line ends
    // where they belong.
    std::string expected;
    // Kept apart from the expected text, since the merge reports a conflict in its result as well
    // as by markers in the bytes.
    bool conflicted = false;
    // False lets ours win without markers in the sections that IsVolatileSection names; true
    // merges those by key like the rest, so the same history edits then give a conflict.
    bool allSections = false;
};

// One fixture serves the Settings, Sections, Volatile, Menus and Forms tables. A new table needs
// only its own INSTANTIATE line, with a prefix not yet used for this fixture.
class MergeRules : public ::testing::TestWithParam<MergeCase> {};

// Runs once for each row of each table bound to the fixture, and is the only place where those
// rows are checked.
TEST_P(MergeRules, GiveTheExactResult) {
    const MergeCase& c = GetParam();
    // The expected texts spell their markers with seven characters, so the size is given here and
    // doesn't hang on the default. No code page is given: a case with 8-bit text has to come out
    // right without one.
    const MergeResult result =
        MergeFiles(c.base, c.ours, c.theirs, {.markerSize = 7, .allSections = c.allSections});
    // A comparison of the complete bytes also catches a changed line end, a lost byte order mark
    // or a line moved elsewhere, which a search for single lines would miss.
    EXPECT_EQ(result.bytes, c.expected);
    EXPECT_EQ(result.conflicted, c.conflicted);
    // A merge that falls back to lines leaves a note, so an empty list shows that the case really
    // went through the merge by meaning. Many of these edits would give the same bytes either way.
    EXPECT_TRUE(result.notes.empty());
}

// Three units to edit: A, then B together with the comment above it, then C. The tables below copy
// this string while they are initialized, so it has to be defined before them in this file.
const std::string kConfig = Lf({"[Configuration]", "A=1", "; about B", "B=2", "C=3"});

// Each setting, with the comments above it, is decided on its own against the base. In the third
// case A=10 comes from ours and C=30 from theirs, and the markers enclose only B with its comment.
// An added setting goes after the nearest setting before it that ours still has: X=9, added after
// a B that ours removed, lands after A. Where one side removed what the other changed, the
// removing side of the conflict is empty. List entries that both sides add to an empty section
// don't clash over equal numbers: 0 and 1 from theirs become 2 and 3.
const MergeCase kSettingCases[] = {
    {"setting changed on each side", kConfig,
     Lf({"[Configuration]", "A=10", "; about B", "B=2", "C=3"}),
     Lf({"[Configuration]", "A=1", "; about B", "B=2", "C=30"}),
     Lf({"[Configuration]", "A=10", "; about B", "B=2", "C=30"})},
    {"setting changed alike on both sides, another on one", kConfig,
     Lf({"[Configuration]", "A=10", "; about B", "B=2", "C=3"}),
     Lf({"[Configuration]", "A=10", "; about B", "B=2", "C=30"}),
     Lf({"[Configuration]", "A=10", "; about B", "B=2", "C=30"})},
    {"setting changed differently: a conflict on that setting with its comment alone", kConfig,
     Lf({"[Configuration]", "A=10", "; about B", "B=20", "C=3"}),
     Lf({"[Configuration]", "A=1", "; about B", "B=21", "C=30"}),
     Lf({"[Configuration]", "A=10", "<<<<<<< ours", "; about B", "B=20", "=======", "; about B",
         "B=21", ">>>>>>> theirs", "C=30"}),
     true},
    {"comment changed on one side, its setting on the other: one unit, a conflict", kConfig,
     Lf({"[Configuration]", "A=1", "; B, the second", "B=2", "C=3"}),
     Lf({"[Configuration]", "A=1", "; about B", "B=5", "C=3"}),
     Lf({"[Configuration]", "A=1", "<<<<<<< ours", "; B, the second", "B=2", "=======", "; about B",
         "B=5", ">>>>>>> theirs", "C=3"}),
     true},
    {"settings added on both sides after one setting: both, ours first", kConfig,
     Lf({"[Configuration]", "A=1", "Zoom=1", "; about B", "B=2", "C=3"}),
     Lf({"[Configuration]", "A=1", "Accent=0", "; about B", "B=2", "C=3"}),
     Lf({"[Configuration]", "A=1", "Zoom=1", "Accent=0", "; about B", "B=2", "C=3"})},
    {"setting added by theirs before every other comes first", kConfig,
     Lf({"[Configuration]", "A=1", "; about B", "B=2", "C=4"}),
     Lf({"[Configuration]", "First=1", "A=1", "; about B", "B=2", "C=3"}),
     Lf({"[Configuration]", "First=1", "A=1", "; about B", "B=2", "C=4"})},
    {"settings added first on both sides: ours', then theirs'", kConfig,
     Lf({"[Configuration]", "Ours=1", "A=1", "; about B", "B=2", "C=3"}),
     Lf({"[Configuration]", "Theirs=1", "A=1", "; about B", "B=2", "C=3"}),
     Lf({"[Configuration]", "Ours=1", "Theirs=1", "A=1", "; about B", "B=2", "C=3"})},
    // The file manager reads the first of a repeated key.
    {"a key that theirs adds twice keeps its order", kConfig,
     Lf({"[Configuration]", "A=1", "; about B", "B=2", "C=3", "X=1"}),
     Lf({"[Configuration]", "K=first", "A=1", "; about B", "B=2", "C=3", "K=second"}),
     Lf({"[Configuration]", "K=first", "A=1", "; about B", "B=2", "C=3", "X=1", "K=second"})},
    {"setting removed by theirs and left alone by ours is removed", kConfig,
     Lf({"[Configuration]", "A=1", "; about B", "B=2", "C=4"}),
     Lf({"[Configuration]", "A=1", "C=3"}), Lf({"[Configuration]", "A=1", "C=4"})},
    {"setting removed by theirs and changed by ours conflicts with nothing", kConfig,
     Lf({"[Configuration]", "A=1", "; about B", "B=5", "C=3"}),
     Lf({"[Configuration]", "A=1", "C=4"}),
     Lf({"[Configuration]", "A=1", "<<<<<<< ours", "; about B", "B=5", "=======", ">>>>>>> theirs",
         "C=4"}),
     true},
    {"setting removed by ours and changed by theirs conflicts with nothing", kConfig,
     Lf({"[Configuration]", "A=1", "C=3"}),
     Lf({"[Configuration]", "A=1", "; about B", "B=5", "C=4"}),
     Lf({"[Configuration]", "A=1", "<<<<<<< ours", "=======", "; about B", "B=5", ">>>>>>> theirs",
         "C=4"}),
     true},
    {"setting added by theirs after one ours removed goes after the nearest one ours has",
     Lf({"[Configuration]", "A=1", "B=2", "C=3"}), Lf({"[Configuration]", "A=1", "C=3"}),
     Lf({"[Configuration]", "A=1", "B=2", "X=9", "C=3"}),
     Lf({"[Configuration]", "A=1", "X=9", "C=3"})},
    {"keys match trimmed and in any case", Lf({"[Configuration]", "Zoom=1", "Other=1"}),
     Lf({"[Configuration]", "  zoom =1", "Other=1"}), Lf({"[Configuration]", "Zoom=1", "Other=2"}),
     Lf({"[Configuration]", "  zoom =1", "Other=2"})},
    {"a repeated key is matched by its occurrence",
     Lf({"[Packer]", "Ext=zip", "Ext=rar", "Ext=7z"}),
     Lf({"[Packer]", "Ext=zip", "Ext=rar", "Ext=7z", "Level=9"}),
     Lf({"[Packer]", "Ext=zip", "Ext=arj", "Ext=7z"}),
     Lf({"[Packer]", "Ext=zip", "Ext=arj", "Ext=7z", "Level=9"})},
    {"setting removed on both sides is removed", kConfig, Lf({"[Configuration]", "A=1", "C=3"}),
     Lf({"[Configuration]", "A=2", "C=3"}), Lf({"[Configuration]", "A=2", "C=3"})},
    {"a header without its bracket is a line like any other, kept with the setting above",
     Lf({"[Configuration]", "A=1", "[Broken", "B=2"}),
     Lf({"[Configuration]", "A=1", "[Broken", "B=3"}),
     Lf({"[Configuration]", "A=4", "[Broken", "B=2"}),
     Lf({"[Configuration]", "A=4", "[Broken", "B=3"})},
    {"a line that does not classify stays with the setting above",
     Lf({"[Configuration]", "A=1", "=odd", "B=2"}), Lf({"[Configuration]", "A=1", "=odd", "B=3"}),
     Lf({"[Configuration]", "A=5", "=odd", "B=2"}), Lf({"[Configuration]", "A=5", "=odd", "B=3"})},
    {"a list section merges by its number keys", Lf({"[Colors]", "1=red", "2=green"}),
     Lf({"[Colors]", "1=red", "2=green", "3=blue"}), Lf({"[Colors]", "1=pink", "2=green"}),
     Lf({"[Colors]", "1=pink", "2=green", "3=blue"})},
    {"a list both sides filled from an empty section keeps both sides' entries",
     Lf({"[ListerPlugins]"}), Lf({"[ListerPlugins]", "0=a.wlx", "1=b.wlx"}),
     Lf({"[ListerPlugins]", "0=c.wlx", "1=d.wlx"}),
     Lf({"[ListerPlugins]", "0=a.wlx", "1=b.wlx", "2=c.wlx", "3=d.wlx"})},
};
// GoogleTest wants the names that a generator returns to be unique within one instantiation, so
// each row needs a sentence of its own.
INSTANTIATE_TEST_SUITE_P(Settings, MergeRules, ::testing::ValuesIn(kSettingCases),
                         testing::CaseName());

// Two sections with one setting each are enough to add a section before, between or after them, or
// to remove the last, while A can still change on the other side.
const std::string kTwo = Lf({"[Configuration]", "A=1", "[Layout]", "Bar=1"});

// Whether a section exists is decided before its settings are. If theirs drops [Layout] and ours
// leaves it as it was, it goes; if ours set Bar=2, the whole section with its header stands
// against an empty side, while A=3 outside still merges. Ours gives the order: when theirs moves
// [Layout] above [Configuration], the result keeps [Configuration] first. Sections are paired by
// name without regard to case and, when a name repeats, by occurrence, so the edits A=2 in the
// first [Tab] and A=3 in the second don't meet.
const MergeCase kSectionCases[] = {
    {"section added by theirs goes after its predecessor", kTwo,
     Lf({"[Configuration]", "A=2", "[Layout]", "Bar=1"}),
     Lf({"[Configuration]", "A=1", "[Lister]", "Wrap=1", "[Layout]", "Bar=1"}),
     Lf({"[Configuration]", "A=2", "[Lister]", "Wrap=1", "[Layout]", "Bar=1"})},
    {"sections keep ours' order: never re-sorted", Lf({"[Zeta]", "A=1", "[Alpha]", "B=1"}),
     Lf({"[Zeta]", "A=2", "[Alpha]", "B=1"}),
     Lf({"[Zeta]", "A=1", "[Alpha]", "B=2", "[Beta]", "C=1"}),
     Lf({"[Zeta]", "A=2", "[Alpha]", "B=2", "[Beta]", "C=1"})},
    {"section removed by theirs and left alone by ours is removed", kTwo,
     Lf({"[Configuration]", "A=2", "[Layout]", "Bar=1"}), Lf({"[Configuration]", "A=1"}),
     Lf({"[Configuration]", "A=2"})},
    {"section removed by theirs and changed by ours conflicts whole", kTwo,
     Lf({"[Configuration]", "A=1", "[Layout]", "Bar=2"}), Lf({"[Configuration]", "A=3"}),
     Lf({"[Configuration]", "A=3", "<<<<<<< ours", "[Layout]", "Bar=2",
         "=======", ">>>>>>> theirs"}),
     true},
    {"section removed by ours and changed by theirs conflicts whole", kTwo,
     Lf({"[Configuration]", "A=3"}), Lf({"[Configuration]", "A=1", "[Layout]", "Bar=2"}),
     Lf({"[Configuration]", "A=3", "<<<<<<< ours", "=======", "[Layout]", "Bar=2",
         ">>>>>>> theirs"}),
     true},
    {"section added by theirs before every other comes first", kTwo,
     Lf({"[Configuration]", "A=2", "[Layout]", "Bar=1"}),
     Lf({"[First]", "Z=1", "[Configuration]", "A=1", "[Layout]", "Bar=1"}),
     Lf({"[First]", "Z=1", "[Configuration]", "A=2", "[Layout]", "Bar=1"})},
    {"sections added at one place on both sides: both, ours first", kTwo,
     Lf({"[Configuration]", "A=1", "[Ours]", "O=1", "[Layout]", "Bar=1"}),
     Lf({"[Configuration]", "A=1", "[Theirs]", "T=1", "[Layout]", "Bar=1"}),
     Lf({"[Configuration]", "A=1", "[Ours]", "O=1", "[Theirs]", "T=1", "[Layout]", "Bar=1"})},
    {"section names match in any case; the header merges like a setting", kTwo,
     Lf({"[configuration]", "A=1", "[Layout]", "Bar=1"}),
     Lf({"[Configuration]", "A=7", "[Layout]", "Bar=1"}),
     Lf({"[configuration]", "A=7", "[Layout]", "Bar=1"})},
    {"a repeated section is matched by its occurrence", Lf({"[Tab]", "A=1", "[Tab]", "A=1"}),
     Lf({"[Tab]", "A=2", "[Tab]", "A=1"}), Lf({"[Tab]", "A=1", "[Tab]", "A=3"}),
     Lf({"[Tab]", "A=2", "[Tab]", "A=3"})},
    {"section added on both sides merges its settings", Lf({"[Configuration]", "A=1"}),
     Lf({"[Configuration]", "A=2", "[New]", "X=1", "Y=1"}),
     Lf({"[Configuration]", "A=1", "[New]", "X=1", "Z=1"}),
     Lf({"[Configuration]", "A=2", "[New]", "X=1", "Y=1", "Z=1"})},
    {"comments above a header travel with their section",
     Lf({"[Configuration]", "A=1", "; the layout", "[Layout]", "Bar=1"}),
     Lf({"[Configuration]", "A=2", "; the layout", "[Layout]", "Bar=1"}),
     Lf({"[Layout]", "Bar=1", "[Configuration]", "A=1", "; the layout"}),
     Lf({"[Configuration]", "A=2", "; the layout", "[Layout]", "Bar=1"})},
    {"the file added on both sides (empty base)", "", Lf({"[Configuration]", "A=1"}),
     Lf({"[Configuration]", "B=1"}), Lf({"[Configuration]", "A=1", "B=1"})},
};
INSTANTIATE_TEST_SUITE_P(Sections, MergeRules, ::testing::ValuesIn(kSectionCases),
                         testing::CaseName());

const MergeCase kVolatileCases[] = {
    {"history changed on both sides: ours holds the key both changed",
     Lf({"[LeftHistory]", "0=C:\\", "[Configuration]", "A=1"}),
     Lf({"[LeftHistory]", "0=D:\\", "1=C:\\", "[Configuration]", "A=1"}),
     Lf({"[LeftHistory]", "0=E:\\", "1=C:\\", "[Configuration]", "A=2"}),
     Lf({"[LeftHistory]", "0=D:\\", "1=C:\\", "[Configuration]", "A=2"})},
    {"history changed on both sides with all sections: merged by key",
     Lf({"[LeftHistory]", "0=C:\\", "[Configuration]", "A=1"}),
     Lf({"[LeftHistory]", "0=D:\\", "1=C:\\", "[Configuration]", "A=1"}),
     Lf({"[LeftHistory]", "0=E:\\", "1=C:\\", "[Configuration]", "A=2"}),
     Lf({"[LeftHistory]", "<<<<<<< ours", "0=D:\\", "=======", "0=E:\\", ">>>>>>> theirs", "1=C:\\",
         "[Configuration]", "A=2"}),
     true, true},
    {"window position changed by theirs alone is taken",
     Lf({"[1920x1080 (8x16)]", "x=1", "[Configuration]", "A=1"}),
     Lf({"[1920x1080 (8x16)]", "x=1", "[Configuration]", "A=2"}),
     Lf({"[1920x1080 (8x16)]", "x=5", "[Configuration]", "A=1"}),
     Lf({"[1920x1080 (8x16)]", "x=5", "[Configuration]", "A=2"})},
    {"search history added on both sides: ours holds the key both added",
     Lf({"[Configuration]", "A=1"}), Lf({"[Configuration]", "A=1", "[SearchText]", "0=ours"}),
     Lf({"[Configuration]", "A=2", "[SearchText]", "0=theirs"}),
     Lf({"[Configuration]", "A=2", "[SearchText]", "0=ours"})},
    {"panel state removed by theirs and changed by ours: ours kept",
     Lf({"[left]", "path=C:\\", "[Configuration]", "A=1"}),
     Lf({"[left]", "path=D:\\", "[Configuration]", "A=1"}), Lf({"[Configuration]", "A=2"}),
     Lf({"[left]", "path=D:\\", "[Configuration]", "A=2"})},
    {"panel state removed by ours and changed by theirs: stays removed",
     Lf({"[righttabs]", "activetab=0", "[Configuration]", "A=1"}), Lf({"[Configuration]", "A=2"}),
     Lf({"[righttabs]", "activetab=1", "[Configuration]", "A=1"}), Lf({"[Configuration]", "A=2"})},
};
// These rows go through the same test body as the ordinary sections, so a volatile clash that
// raised the conflict flag, or left a note, would fail here.
INSTANTIATE_TEST_SUITE_P(Volatile, MergeRules, ::testing::ValuesIn(kVolatileCases),
                         testing::CaseName());

// Checks the name test by itself, apart from any merge, so that a name wrongly added to or missing
// from the set shows up directly.
TEST(VolatileSections, AreTheHistoriesPanelsAndWindowPositions) {
    // The names are passed in upper case, although the files of the merge cases write them as
    // [LeftHistory] or [left]. Sizes count with or without the part in brackets: 1024X768 stands
    // for the short form.
    for (const char* name :
         {"LEFTHISTORY", "COMMAND LINE HISTORY", "MKDIRHISTORY", "SEARCHIN", "SEARCHNAME",
          "SEARCHTEXT", "SELECTION", "RENAMETEMPLATES", "RENAMESEARCHFIND", "RENAMESEARCHREPLACE",
          "LEFT", "RIGHT", "LEFTTABS", "RIGHTTABS", "ALLRESOLUTIONS", "1920X1080 (8X16)",
          "3840X2160 (10X20)", "1024X768"}) {
        // The loop runs many names through one line, so the name is added to the message; EXPECT
        // rather than ASSERT lets the remaining names be checked after a failure.
        EXPECT_TRUE(IsVolatileSection(name)) << name;
    }
    // Near misses, which show that the whole name must fit. LEFTPANEL only starts like LEFT,
    // HISTORYSIZE only contains a familiar word, and the sizes lack a closing bracket, both
    // brackets, the width or the height. The empty name must not match either.
    for (const char* name :
         {"CONFIGURATION", "DIRMENU", "HISTORYSIZE", "LEFTPANEL", "1920X1080 (8X16",
          "1920X1080 8X16", "X1080", "1920X", "SEARCHES", ""}) {
        // A name accepted here by mistake would make the merge drop theirs' edits in that section
        // without a marker, which is why the refusals are tested as closely as the matches.
        EXPECT_FALSE(IsVolatileSection(name)) << name;
    }
}

// A hotlist of the given entries, each caption with a folder, numbered from 1.
std::string Hotlist(std::initializer_list<std::string_view> captions) {
    // The header is written even for an empty list, which gives a menu without items.
    std::string text = "[DirMenu]\n";
    // Raised before its first use, so the first item gets 1. The number comes from the position
    // alone: the same caption at another place yields other keys, as in a file that was numbered
    // anew after an edit.
    int number = 0;
    for (const std::string_view caption : captions) {
        // Taken once per item, so that its caption and its command carry the same number; the keys
        // of one item belong together by that number.
        const std::string n = std::to_string(++number);
        // The caption serves as the folder as well, so items with different captions differ in
        // both fields and can be told apart by either. Hotlist({"One"}) gives [DirMenu], menu1=One
        // and cmd1=cd C:\One.
        text += "menu" + n + "=" + std::string(caption) + "\n";
        // Written for each caption, "-" included, so the separators made here have a command line
        // too.
        text += "cmd" + n + "=cd C:\\" + std::string(caption) + "\n";
    }
    // The text ends with LF, so a case can append a further field to the last item, as one does
    // with path4.
    return text;
}

// The number in a key only tells an item's place, so items are recognized by their fields and the
// result is numbered from 1 in its final order. Take One, Two, Three, Four, with One moved to
// third place by ours and to the end by theirs: One is marked at both places, both times as menu3,
// and Four becomes menu4. Whichever place is kept, 1 to 4 are then each used once. An item moved
// on one side and edited on the other takes both changes, so path4 of Four becomes path3 when
// theirs moves Two behind it.
const MergeCase kMenuCases[] = {
    {"two inserts at one place: both, ours first, renumbered", Hotlist({"One", "Two", "Three"}),
     Hotlist({"One", "Ours", "Two", "Three"}), Hotlist({"One", "Theirs", "Two", "Three"}),
     Hotlist({"One", "Ours", "Theirs", "Two", "Three"})},
    {"insert and delete at different places", Hotlist({"One", "Two", "Three", "Four"}),
     Hotlist({"New", "One", "Two", "Three", "Four"}), Hotlist({"One", "Two", "Four"}),
     Hotlist({"New", "One", "Two", "Four"})},
    {"item moved by ours, another inserted by theirs", Hotlist({"One", "Two", "Three", "Four"}),
     Hotlist({"Two", "Three", "One", "Four"}), Hotlist({"One", "Two", "Three", "New", "Four"}),
     Hotlist({"Two", "Three", "One", "New", "Four"})},
    {"item moved by theirs, another changed by ours", Hotlist({"One", "Two", "Three", "Four"}),
     Hotlist({"One", "Two", "Three", "Four"}) + "path4=D:\\\n",
     Hotlist({"One", "Three", "Four", "Two"}),
     Lf({"[DirMenu]", "menu1=One", "cmd1=cd C:\\One", "menu2=Three", "cmd2=cd C:\\Three",
         "menu3=Four", "cmd3=cd C:\\Four", "path3=D:\\", "menu4=Two", "cmd4=cd C:\\Two"})},
    {"item moved to the same place on both sides", Hotlist({"One", "Two", "Three"}),
     Hotlist({"Two", "Three", "One", "Ours"}), Hotlist({"Two", "Three", "One"}),
     Hotlist({"Two", "Three", "One", "Ours"})},
    {"item moved to different places: marked at both, with one number",
     Hotlist({"One", "Two", "Three", "Four"}), Hotlist({"Two", "Three", "One", "Four"}),
     Hotlist({"Two", "Three", "Four", "One"}),
     Lf({"[DirMenu]", "menu1=Two", "cmd1=cd C:\\Two", "menu2=Three", "cmd2=cd C:\\Three",
         "<<<<<<< ours", "menu3=One", "cmd3=cd C:\\One", "=======", ">>>>>>> theirs", "menu4=Four",
         "cmd4=cd C:\\Four", "<<<<<<< ours", "=======", "menu3=One", "cmd3=cd C:\\One",
         ">>>>>>> theirs"}),
     true},
    {"inserts at the start on both sides: both, ours first", Hotlist({"One", "Two"}),
     Hotlist({"Ours", "One", "Two"}), Hotlist({"Theirs", "One", "Two"}),
     Hotlist({"Ours", "Theirs", "One", "Two"})},
    {"item moved by ours and deleted by theirs: a conflict", Hotlist({"One", "Two", "Three"}),
     Hotlist({"Two", "Three", "One"}), Hotlist({"Two", "Three"}),
     Lf({"[DirMenu]", "menu1=Two", "cmd1=cd C:\\Two", "menu2=Three", "cmd2=cd C:\\Three",
         "<<<<<<< ours", "menu3=One", "cmd3=cd C:\\One", "=======", ">>>>>>> theirs"}),
     true},
    {"item deleted by ours and moved by theirs: a conflict", Hotlist({"One", "Two", "Three"}),
     Hotlist({"Two", "Three"}), Hotlist({"Two", "Three", "One"}),
     Lf({"[DirMenu]", "menu1=Two", "cmd1=cd C:\\Two", "menu2=Three", "cmd2=cd C:\\Three",
         "<<<<<<< ours", "=======", "menu3=One", "cmd3=cd C:\\One", ">>>>>>> theirs"}),
     true},
    {"item deleted by ours and changed by theirs: a conflict", Hotlist({"One", "Two", "Three"}),
     Hotlist({"One", "Three"}),
     Lf({"[DirMenu]", "menu1=One", "cmd1=cd C:\\One", "menu2=Two", "cmd2=cd D:\\Two", "menu3=Three",
         "cmd3=cd C:\\Three"}),
     Lf({"[DirMenu]", "menu1=One", "cmd1=cd C:\\One", "<<<<<<< ours", "=======", "menu2=Two",
         "cmd2=cd D:\\Two", ">>>>>>> theirs", "menu3=Three", "cmd3=cd C:\\Three"}),
     true},
    {"item renamed by ours, its command changed by theirs: fields merge",
     Hotlist({"One", "Two", "Three"}),
     Lf({"[DirMenu]", "menu1=One", "cmd1=cd C:\\One", "menu2=Second", "cmd2=cd C:\\Two",
         "menu3=Three", "cmd3=cd C:\\Three"}),
     Lf({"[DirMenu]", "menu1=Zero", "cmd1=cd C:\\Zero", "menu2=One", "cmd2=cd C:\\One", "menu3=Two",
         "cmd3=cd D:\\Two", "menu4=Three", "cmd4=cd C:\\Three"}),
     Lf({"[DirMenu]", "menu1=Zero", "cmd1=cd C:\\Zero", "menu2=One", "cmd2=cd C:\\One",
         "menu3=Second", "cmd3=cd D:\\Two", "menu4=Three", "cmd4=cd C:\\Three"})},
    {"item whose every field changed is found by its unique caption", Hotlist({"One", "Two"}),
     Lf({"[DirMenu]", "menu1=One", "cmd1=cd C:\\One", "menu2=Two", "cmd2=cd E:\\Two",
         "path2=E:\\"}),
     Hotlist({"Two", "One"}),
     Lf({"[DirMenu]", "menu1=Two", "cmd1=cd E:\\Two", "path1=E:\\", "menu2=One",
         "cmd2=cd C:\\One"})},
    {"item changed differently on both sides: one conflict, one number", Hotlist({"One", "Two"}),
     Lf({"[DirMenu]", "menu1=Zero", "cmd1=cd C:\\Zero", "menu2=One", "cmd2=cd C:\\One", "menu3=Two",
         "cmd3=cd D:\\Two"}),
     Lf({"[DirMenu]", "menu1=One", "cmd1=cd C:\\One", "menu2=Two", "cmd2=cd E:\\Two"}),
     Lf({"[DirMenu]", "menu1=Zero", "cmd1=cd C:\\Zero", "menu2=One", "cmd2=cd C:\\One",
         "<<<<<<< ours", "menu3=Two", "cmd3=cd D:\\Two", "=======", "menu3=Two", "cmd3=cd E:\\Two",
         ">>>>>>> theirs"}),
     true},
    {"item removed on both sides, another inserted", Hotlist({"One", "Two", "Three"}),
     Hotlist({"One", "Three", "Four"}), Hotlist({"Zero", "One", "Three"}),
     Hotlist({"Zero", "One", "Three", "Four"})},
    {"a caption that occurs twice: the item at its place, changed on both sides, conflicts",
     Lf({"[DirMenu]", "menu1=Docs", "cmd1=cd A", "menu2=Docs", "cmd2=cd B"}),
     Lf({"[DirMenu]", "menu1=Docs", "cmd1=cd OA", "menu2=Docs", "cmd2=cd B"}),
     Lf({"[DirMenu]", "menu1=Docs", "cmd1=cd TA", "menu2=Docs", "cmd2=cd B"}),
     Lf({"[DirMenu]", "<<<<<<< ours", "menu1=Docs", "cmd1=cd OA", "=======", "menu1=Docs",
         "cmd1=cd TA", ">>>>>>> theirs", "menu2=Docs", "cmd2=cd B"}),
     true},
    {"a caption that occurs once matches: both changed versions conflict",
     Lf({"[DirMenu]", "menu1=Docs", "cmd1=cd A", "menu2=Pics", "cmd2=cd B"}),
     Lf({"[DirMenu]", "menu1=Docs", "cmd1=cd OA", "menu2=Pics", "cmd2=cd B"}),
     Lf({"[DirMenu]", "menu1=Docs", "cmd1=cd TA", "menu2=Pics", "cmd2=cd B"}),
     Lf({"[DirMenu]", "<<<<<<< ours", "menu1=Docs", "cmd1=cd OA", "=======", "menu1=Docs",
         "cmd1=cd TA", ">>>>>>> theirs", "menu2=Pics", "cmd2=cd B"}),
     true},
    {"separators are told apart by their place, never by their caption",
     Hotlist({"One", "-", "Two", "-", "Three"}),
     Hotlist({"One", "-", "Two", "-", "Three", "-", "Four"}), Hotlist({"One", "-", "Two", "Three"}),
     Hotlist({"One", "-", "Two", "Three", "-", "Four"})},
    {"a blank line inside a menu stays with the item above",
     Lf({"[DirMenu]", "menu1=One", "cmd1=cd C:\\One", "", "menu2=Two", "cmd2=cd C:\\Two"}),
     Lf({"[DirMenu]", "menu1=Two", "cmd1=cd C:\\Two", "menu2=One", "cmd2=cd C:\\One", ""}),
     Lf({"[DirMenu]", "menu1=One", "cmd1=cd C:\\One", "", "menu2=Two", "cmd2=cd C:\\Two",
         "menu3=Three", "cmd3=cd C:\\Three"}),
     // Of the two swapped items, the first is taken as the one ours moved.
     Lf({"[DirMenu]", "menu1=Two", "cmd1=cd C:\\Two", "menu2=Three", "cmd2=cd C:\\Three",
         "menu3=One", "cmd3=cd C:\\One", ""})},
    {"button bar: inserts on both sides, the button count set to the buttons",
     Lf({"[Buttonbar]", "Buttoncount=2", "button1=a.exe", "cmd1=a.exe", "button2=b.exe",
         "cmd2=b.exe"}),
     Lf({"[Buttonbar]", "Buttoncount=3", "button1=o.exe", "cmd1=o.exe", "button2=a.exe",
         "cmd2=a.exe", "button3=b.exe", "cmd3=b.exe"}),
     Lf({"[Buttonbar]", "Buttoncount=3", "button1=a.exe", "cmd1=a.exe", "button2=b.exe",
         "cmd2=b.exe", "button3=t.exe", "cmd3=t.exe"}),
     Lf({"[Buttonbar]", "Buttoncount=4", "button1=o.exe", "cmd1=o.exe", "button2=a.exe",
         "cmd2=a.exe", "button3=b.exe", "cmd3=b.exe", "button4=t.exe", "cmd4=t.exe"})},
    {"button bar: a button removed on one side, another added on the other",
     Lf({"[Buttonbar]", "Buttoncount=2", "button1=a.exe", "cmd1=a.exe", "button2=b.exe",
         "cmd2=b.exe"}),
     Lf({"[Buttonbar]", "Buttoncount=1", "button1=b.exe", "cmd1=b.exe", "iconic1=1"}),
     Lf({"[Buttonbar]", "Buttoncount=3", "button1=a.exe", "cmd1=a.exe", "button2=b.exe",
         "cmd2=b.exe", "button3=c.exe", "cmd3=c.exe"}),
     Lf({"[Buttonbar]", "Buttoncount=2", "button1=b.exe", "cmd1=b.exe", "iconic1=1",
         "button2=c.exe", "cmd2=c.exe"})},
    {"a line without \"=\" in a menu moves with the item above it",
     Lf({"[DirMenu]", "menu1=One", "cmd1=one", "stray text", "menu2=Two", "cmd2=two"}),
     Lf({"[DirMenu]", "menu1=Two", "cmd1=two", "menu2=One", "cmd2=one", "stray text"}),
     Lf({"[DirMenu]", "menu1=One", "cmd1=one", "stray text", "menu2=Two", "cmd2=two", "menu3=Three",
         "cmd3=three"}),
     Lf({"[DirMenu]", "menu1=Two", "cmd1=two", "menu2=Three", "cmd2=three", "menu3=One", "cmd3=one",
         "stray text"})},
    {"button bar: a button moved to different places counts once",
     Lf({"[Buttonbar]", "Buttoncount=4", "button1=a", "button2=b", "button3=c", "button4=d"}),
     Lf({"[Buttonbar]", "Buttoncount=4", "button1=b", "button2=c", "button3=a", "button4=d"}),
     Lf({"[Buttonbar]", "Buttoncount=4", "button1=b", "button2=c", "button3=d", "button4=a"}),
     Lf({"[Buttonbar]", "Buttoncount=4", "button1=b", "button2=c", "<<<<<<< ours", "button3=a",
         "=======", ">>>>>>> theirs", "button4=d", "<<<<<<< ours", "=======", "button3=a",
         ">>>>>>> theirs"}),
     true},
    {"a redirect line stays where it was",
     Lf({"[user]", "RedirectSection=Shared", "menu1=One", "cmd1=one"}),
     Lf({"[user]", "RedirectSection=Shared", "menu1=Zero", "cmd1=zero", "menu2=One", "cmd2=one"}),
     Lf({"[user]", "RedirectSection=Shared", "menu1=One", "cmd1=one", "menu2=Two", "cmd2=two"}),
     Lf({"[user]", "RedirectSection=Shared", "menu1=Zero", "cmd1=zero", "menu2=One", "cmd2=one",
         "menu3=Two", "cmd3=two"})},
    {"a button bar without a button count is a plain section",
     Lf({"[Buttonbar]", "button1=a", "cmd1=a"}), Lf({"[Buttonbar]", "button1=a", "cmd1=b"}),
     Lf({"[Buttonbar]", "button1=c", "cmd1=a"}), Lf({"[Buttonbar]", "button1=c", "cmd1=b"})},
    {"keys aligned with spaces keep them when numbered anew",
     Lf({"[Buttonbar]", "Buttoncount=1", "button1  = a.exe", "cmd1     = a"}),
     Lf({"[Buttonbar]", "Buttoncount=2", "button1  = n.exe", "cmd1     = n", "button2  = a.exe",
         "cmd2     = a"}),
     Lf({"[Buttonbar]", "Buttoncount=2", "button1  = a.exe", "cmd1     = a", "button2  = b.exe",
         "cmd2     = b"}),
     Lf({"[Buttonbar]", "Buttoncount=3", "button1  = n.exe", "cmd1     = n", "button2  = a.exe",
         "cmd2     = a", "button3  = b.exe", "cmd3     = b"})},
    {"two new submenus at one place each keep their end", Lf({"[DirMenu]", "menu1=Z", "cmd1=cd Z"}),
     Lf({"[DirMenu]", "menu1=Z", "cmd1=cd Z", "menu2=-A", "menu3=x", "cmd3=cd x", "menu4=--"}),
     Lf({"[DirMenu]", "menu1=Z", "cmd1=cd Z", "menu2=-B", "menu3=y", "cmd3=cd y", "menu4=--"}),
     Lf({"[DirMenu]", "menu1=Z", "cmd1=cd Z", "menu2=-A", "menu3=x", "cmd3=cd x", "menu4=--",
         "menu5=-B", "menu6=y", "cmd6=cd y", "menu7=--"})},
    {"the same new submenu with other entries on each side holds both",
     Lf({"[DirMenu]", "menu1=top", "cmd1=cd top", "menu2=z", "cmd2=cd z"}),
     Lf({"[DirMenu]", "menu1=top", "cmd1=cd top", "menu2=-N", "menu3=x", "cmd3=cd x", "menu4=--",
         "menu5=z", "cmd5=cd z"}),
     Lf({"[DirMenu]", "menu1=top", "cmd1=cd top", "menu2=-N", "menu3=y", "cmd3=cd y", "menu4=--",
         "menu5=z", "cmd5=cd z"}),
     Lf({"[DirMenu]", "menu1=top", "cmd1=cd top", "menu2=-N", "menu3=x", "cmd3=cd x", "menu4=y",
         "cmd4=cd y", "menu5=--", "menu6=z", "cmd6=cd z"})},
    {"an entry added before items that the other side put in a new submenu stays outside it",
     Lf({"[DirMenu]", "menu1=a", "cmd1=cd a", "menu2=b", "cmd2=cd b", "menu3=c", "cmd3=cd c"}),
     Lf({"[DirMenu]", "menu1=a", "cmd1=cd a", "menu2=-X", "menu3=b", "cmd3=cd b", "menu4=c",
         "cmd4=cd c", "menu5=--"}),
     Lf({"[DirMenu]", "menu1=a", "cmd1=cd a", "menu2=t", "cmd2=cd t", "menu3=b", "cmd3=cd b",
         "menu4=c", "cmd4=cd c"}),
     Lf({"[DirMenu]", "menu1=a", "cmd1=cd a", "menu2=t", "cmd2=cd t", "menu3=-X", "menu4=b",
         "cmd4=cd b", "menu5=c", "cmd5=cd c", "menu6=--"})},
    {"a submenu's end is the end of the submenu its opener continues",
     Lf({"[DirMenu]", "menu1=-S1", "menu2=--", "menu3=i2", "cmd3=cd /c2", "menu4=i3", "cmd4=cd /c3",
         "menu5=i4", "cmd5=cd /c4", "menu6=i5", "cmd6=cd /c5"}),
     Lf({"[DirMenu]", "menu1=-S1", "menu2=-S10", "menu3=--", "menu4=i8", "cmd4=cd /c8", "menu5=--",
         "menu6=i2", "cmd6=cd /c2", "menu7=i3", "cmd7=cd /c3", "menu8=i4", "cmd8=cd /c4",
         "menu9=i5", "cmd9=cd /x9"}),
     Lf({"[DirMenu]", "menu1=-S1", "menu2=-S7", "menu3=--", "menu4=--", "menu5=i2", "cmd5=cd /c2",
         "menu6=r6", "cmd6=cd /c3", "menu7=i4", "cmd7=cd /c4", "menu8=i5", "cmd8=cd /c5"}),
     Lf({"[DirMenu]", "menu1=-S1", "menu2=-S10", "menu3=--", "menu4=i8", "cmd4=cd /c8", "menu5=-S7",
         "menu6=--", "menu7=--", "menu8=i2", "cmd8=cd /c2", "menu9=r6", "cmd9=cd /c3", "menu10=i4",
         "cmd10=cd /c4", "menu11=i5", "cmd11=cd /x9"})},
    {"an entry added in a submenu that the other side renamed stays in it",
     Lf({"[DirMenu]", "menu1=top", "cmd1=cd top", "menu2=-A", "menu3=a1", "cmd3=cd a1", "menu4=--",
         "menu5=z", "cmd5=cd z"}),
     Lf({"[DirMenu]", "menu1=top", "cmd1=cd top", "menu2=-B", "menu3=a1", "cmd3=cd a1", "menu4=--",
         "menu5=z", "cmd5=cd z"}),
     Lf({"[DirMenu]", "menu1=top", "cmd1=cd top", "menu2=-A", "menu3=a1", "cmd3=cd a1", "menu4=t1",
         "cmd4=cd t1", "menu5=--", "menu6=z", "cmd6=cd z"}),
     Lf({"[DirMenu]", "menu1=top", "cmd1=cd top", "menu2=-B", "menu3=a1", "cmd3=cd a1", "menu4=t1",
         "cmd4=cd t1", "menu5=--", "menu6=z", "cmd6=cd z"})},
    {"the same new submenu on both sides stands once", Lf({"[DirMenu]", "menu1=Z", "cmd1=cd Z"}),
     Lf({"[DirMenu]", "menu1=Z", "cmd1=cd Z", "menu2=-A", "menu3=x", "cmd3=cd x", "menu4=--"}),
     Lf({"[DirMenu]", "menu1=Z", "cmd1=cd Z", "menu2=-A", "menu3=x", "cmd3=cd x", "menu4=--",
         "menu5=W", "cmd5=cd W"}),
     Lf({"[DirMenu]", "menu1=Z", "cmd1=cd Z", "menu2=-A", "menu3=x", "cmd3=cd x", "menu4=--",
         "menu5=W", "cmd5=cd W"})},
};
// Two things span several items. Buttoncount follows the merged buttons, not the two edited
// values: base 2 with 3 on both sides gives 4, and 1 against 3 gives 2, without a conflict. A
// submenu runs from its opener, such as -A, to its "--", and both have to stay paired through
// inserts: when ours wraps b and c in -X and theirs adds t before b, t lands before -X and not
// inside it. Two different new submenus at one place follow each other whole, while the same one
// on both sides stands once.
INSTANTIATE_TEST_SUITE_P(Menus, MergeRules, ::testing::ValuesIn(kMenuCases), testing::CaseName());

// The form of the file is merged like its content: if one side alone changed line ends or
// encoding, its form is taken. With LF in base and ours and CR LF in theirs, the whole result has
// CR LF, also on the line A=2 from ours. Lines from an 8-bit side keep their bytes, so Caf\xE9
// only changes its number from 2 to 3. A count written anew is the number alone: "2 \xE9" becomes
// "2". A lone CR ends a line for the merge, which lets A and B merge separately, and is written
// back as it was.
const MergeCase kFormCases[] = {
    {"line ends changed by theirs alone, a setting by ours", Lf({"[Configuration]", "A=1", "B=1"}),
     Lf({"[Configuration]", "A=2", "B=1"}), "[Configuration]\r\nA=1\r\nB=3\r\n",
     "[Configuration]\r\nA=2\r\nB=3\r\n"},
    {"line ends changed by ours stay", Lf({"[Configuration]", "A=1", "B=1"}),
     "[Configuration]\r\nA=2\r\nB=1\r\n", Lf({"[Configuration]", "A=1", "B=3"}),
     "[Configuration]\r\nA=2\r\nB=3\r\n"},
    {"UTF-8 with a byte order mark taken from theirs", Lf({"[Configuration]", "A=1", "B=1"}),
     Lf({"[Configuration]", "A=2", "B=1"}),
     "\xEF\xBB\xBF" + Lf({"[Configuration]", "A=1", "B=\xC3\xBC"}),
     "\xEF\xBB\xBF" + Lf({"[Configuration]", "A=2", "B=\xC3\xBC"})},
    {"8-bit lines keep their bytes in an 8-bit result",
     "\xEF\xBB\xBF" + Lf({"[Configuration]", "A=1", "B=1"}),
     Lf({"[Configuration]", "A=\xE9", "B=1"}),
     "\xEF\xBB\xBF" + Lf({"[Configuration]", "A=1", "B=2"}),
     Lf({"[Configuration]", "A=\xE9", "B=2"})},
    {"8-bit item lines keep their bytes when the merge numbers them anew",
     "\xEF\xBB\xBF" +
         Lf({"[DirMenu]", "menu1=Caf\xC3\xA9", "cmd1=cd c:", "menu2=Bar", "cmd2=cd b:"}),
     Lf({"[DirMenu]", "menu1=New", "cmd1=cd n:", "menu2=Caf\xE9", "cmd2=cd c:", "menu3=Bar",
         "cmd3=cd b:"}),
     "\xEF\xBB\xBF" + Lf({"[DirMenu]", "menu1=T", "cmd1=cd t:", "menu2=Caf\xC3\xA9",
                          "cmd2=cd c:", "menu3=Bar", "cmd3=cd b:"}),
     Lf({"[DirMenu]", "menu1=New", "cmd1=cd n:", "menu2=T", "cmd2=cd t:", "menu3=Caf\xE9",
         "cmd3=cd c:", "menu4=Bar", "cmd4=cd b:"})},
    {"an 8-bit button count keeps its key when the merge counts the buttons anew",
     "\xEF\xBB\xBF" + Lf({"[Buttonbar]", "Buttoncount=2 \xC3\xA9", "button1=a.exe", "cmd1=a",
                          "button2=b.exe", "cmd2=b"}),
     Lf({"[Buttonbar]", "Buttoncount=2 \xE9", "button1=a.exe", "cmd1=a changed", "button2=b.exe",
         "cmd2=b"}),
     "\xEF\xBB\xBF" + Lf({"[Buttonbar]", "Buttoncount=2 \xC3\xA9", "button1=a.exe", "cmd1=a",
                          "button2=b.exe", "cmd2=b2"}),
     Lf({"[Buttonbar]", "Buttoncount=2", "button1=a.exe", "cmd1=a changed", "button2=b.exe",
         "cmd2=b2"})},
    {"a lone CR in a CR LF file stays", "[Configuration]\r\nA=1\rB=1\r\n",
     "[Configuration]\r\nA=1\rB=2\r\nC=1\r\n", "[Configuration]\r\nA=3\rB=1\r\n",
     "[Configuration]\r\nA=3\rB=2\r\nC=1\r\n"},
    {"a last line without a line end keeps none", "[Configuration]\nA=1\nB=1",
     "[Configuration]\nA=2\nB=1", "[Configuration]\nA=1\nB=3", "[Configuration]\nA=2\nB=3"},
};
// The shared test body also demands that there be no notes, so none of these changes of form may
// need a remark to the user.
INSTANTIATE_TEST_SUITE_P(Forms, MergeRules, ::testing::ValuesIn(kFormCases), testing::CaseName());

// Ours dropped the byte order mark, so by the rule for forms the result would be 8-bit text, but
// the change from theirs brings in a character outside ASCII.
TEST(MergeForms, UnicodeCharacterInAnAsciiResultFallsBackToUtf8WithANote) {
    // The three leading bytes are the UTF-8 byte order mark. They are joined to the text by hand
    // because Lf writes lines only.
    const std::string base = "\xEF\xBB\xBF" + Lf({"[Configuration]", "A=1", "B=1"});
    // \xC3\xBC is the letter ü in UTF-8.
    const std::string theirs = "\xEF\xBB\xBF" + Lf({"[Configuration]", "A=1", "B=\xC3\xBC"});
    // Ours in plain ASCII 8-bit text, which tells nothing of its code page.
    const MergeResult result = MergeFiles(base, Lf({"[Configuration]", "A=2", "B=1"}), theirs, {});
    // Both changes survive; only the form gives way, from ours' plain 8-bit text back to UTF-8
    // with its mark.
    EXPECT_EQ(result.bytes, "\xEF\xBB\xBF" + Lf({"[Configuration]", "A=2", "B=\xC3\xBC"}));
    // A changed form is reported by a note and not as a conflict, since no line is left for the
    // user to decide.
    EXPECT_FALSE(result.conflicted);
    // ASSERT ends the test here if the count is wrong; reading notes[0] of an empty list would be
    // undefined.
    ASSERT_EQ(result.notes.size(), 1U);
    EXPECT_EQ(result.notes[0],
              "The merged file holds characters that its 8-bit form cannot hold; it is "
              "written as UTF-8 with a byte order mark.");
}

// The same three files are merged twice, first without a code page and then with one, so the given
// code page is the only cause of the different results.
TEST(MergeForms, EightBitTextOfNoCertainCodePageKeepsOursMarkedUnlessTheCodePageIsGiven) {
    const std::string base = "\xEF\xBB\xBF" + Lf({"[Configuration]", "A=1", "B=1"});
    // Unlike the plain ASCII of the test above, the byte \xE9 stands for different letters in
    // different code pages.
    const std::string ours = Lf({"[Configuration]", "A=\xE9", "B=1"});
    // The Forms table merges the same base and ours without trouble when theirs sets B=2. Here
    // theirs brings ü, whose 8-bit value depends on the code page of ours.
    const std::string theirs = "\xEF\xBB\xBF" + Lf({"[Configuration]", "A=1", "B=\xC3\xBC"});
#ifndef _WIN32  // Windows reads 8-bit text in its ANSI code page, which is always certain.
    // With no code page given, the bytes of ours can't be tied to one set of letters.
    const MergeResult guessed = MergeFiles(base, ours, theirs, {});
    // Ours stands whole and with its bytes untouched on its side of the markers, and the other
    // side is empty: even A and B, edited on different sides, are not merged. The seven-character
    // markers also show the default size, as the options are left empty.
    EXPECT_EQ(guessed.bytes, Lf({"<<<<<<< ours", "[Configuration]", "A=\xE9", "B=1",
                                 "=======", ">>>>>>> theirs"}));
    // The flag must be set although theirs' side is empty, or a caller would take the result for a
    // finished merge that lost B=ü.
    EXPECT_TRUE(guessed.conflicted);
    ASSERT_EQ(guessed.notes.size(), 1U);
    // Only the start of the note is compared, so the advice that follows it may be reworded
    // without touching this test.
    EXPECT_TRUE(
        guessed.notes[0].starts_with("OURS holds 8-bit text in a code page that is not "
                                     "certain"));
#endif
    // In code page 1252, \xE9 is é and ü has a place of its own, so both changes fit into one
    // 8-bit file.
    const MergeResult given = MergeFiles(base, ours, theirs, {.codePage = 1252});
    // The ü that theirs wrote as the two bytes \xC3\xBC comes out as the single byte \xFC, and no
    // byte order mark is added.
    EXPECT_EQ(given.bytes, Lf({"[Configuration]", "A=\xE9", "B=\xFC"}));
    EXPECT_FALSE(given.conflicted);
    // Nothing had to be guessed or written in another form, so there is nothing to report.
    EXPECT_TRUE(given.notes.empty());
}

// Puts the numbering of menu items and the encoding to the test together: items are matched as
// text, and the result goes back to UTF-16.
TEST(MergeForms, Utf16FilesMergeAndStayUtf16) {
    // The base has one item, Ü. Ours puts Neu before it, which moves Ü to number 2, and theirs
    // adds € after it, also as number 2. Ü must be recognized under both numbers for the two
    // additions to end up on either side of it.
    const MergeResult result = MergeFiles(
        Utf16File("[DirMenu]\r\nmenu1=\xC3\x9C\r\ncmd1=a\r\n"),
        Utf16File("[DirMenu]\r\nmenu1=Neu\r\ncmd1=n\r\nmenu2=\xC3\x9C\r\ncmd2=a\r\n"),
        Utf16File("[DirMenu]\r\nmenu1=\xC3\x9C\r\ncmd1=a\r\nmenu2=\xE2\x82\xAC\r\ncmd2=e\r\n"), {});
    // The € item becomes number 3, in its caption key and its command key alike. It lies outside
    // the common 8-bit range, so a detour through 8-bit text would show here.
    EXPECT_EQ(result.bytes,
              Utf16File("[DirMenu]\r\nmenu1=Neu\r\ncmd1=n\r\nmenu2=\xC3\x9C\r\ncmd2=a\r\n"
                        "menu3=\xE2\x82\xAC\r\ncmd3=e\r\n"));
    EXPECT_FALSE(result.conflicted);
}

TEST(MergeMarkers, TakeTheGivenSize) {
    // Both sides change the only setting, the smallest input that yields a set of markers.
    const MergeResult result =
        MergeFiles(Lf({"[C]", "A=1"}), Lf({"[C]", "A=2"}), Lf({"[C]", "A=3"}), {.markerSize = 10});
    // All three marker lines grow to ten characters, the middle one included, while the labels and
    // the single space before them stay as they are.
    EXPECT_EQ(result.bytes,
              Lf({"[C]", "<<<<<<<<<< ours", "A=2", "==========", "A=3", ">>>>>>>>>> theirs"}));
    EXPECT_TRUE(result.conflicted);
}

// Inputs that can't be merged by meaning. There is no expected text, because the test compares the
// outcome with what MergeLines gives for the same files.
struct FallbackCase {
    std::string name;
    std::string base;
    std::string ours;
    std::string theirs;
    // The complete text of the one note, which names the side at fault and the reason.
    std::string note;
};

// The plain TESTs further down use the same suite name. That works because GoogleTest puts the
// prefix Files/ before the suites made from this fixture, so the two kinds don't collide.
class LineMergeFallback : public ::testing::TestWithParam<FallbackCase> {};

// Holds MergeFiles to two promises when it gives up on meaning: its output is that of the line
// merge, unchanged, and the user is told the reason.
TEST_P(LineMergeFallback, MergesLineByLineAndSaysWhy) {
    const FallbackCase& c = GetParam();
    // Nine differs from the default of seven, so a marker size lost on the way to the line merge
    // would show in the bytes.
    const MergeResult result = MergeFiles(c.base, c.ours, c.theirs, {.markerSize = 9});
    // Called with the same files and the same size, as any other argument would make the
    // comparison meaningless.
    const LineMergeResult lines = MergeLines(c.base, c.ours, c.theirs, 9);
    EXPECT_EQ(result.bytes, lines.bytes);
    EXPECT_EQ(result.conflicted, lines.conflicted);
    // The whole list is compared, so a second note or a differently worded one fails too.
    EXPECT_EQ(result.notes, std::vector<std::string>{c.note});
}

// One row for each reason. The strings with zero bytes are built with an explicit length, because
// a plain literal would be cut at the first zero; nine bytes after an eight-byte base make the
// UTF-16 text odd. The long file is a header plus 20000 blank lines, 20001 in all and so just over
// the limit. In the first row none of the files has a header and the note names BASE, so the base
// is the side reported when all of them fail.
const FallbackCase kFallbackCases[] = {
    {"not INI text", "a\nb\n", "a\nc\n", "d\nb\n",
     "BASE holds no section header; the files are merged line by line."},
    {"odd UTF-16", std::string("\xFF\xFE[\0C\0]\0", 8), std::string("\xFF\xFE[\0C\0]\0x", 9),
     std::string("\xFF\xFE[\0D\0]\0", 8),
     "OURS is not whole UTF-16 text; the files are merged line by line."},
    {"more lines than the line store holds", "[C]\nA=1\n", "[C]\nA=2\n",
     "[C]\n" + std::string(20000, '\n'),
     "THEIRS has more than 20000 lines; the files are merged line by line."},
    {"zero bytes", "[C]\nA=1\n", "[C]\nA=2\n", std::string("[C]\nA=\0\n", 8),
     "THEIRS holds zero bytes, as no text does; the files are merged line by line."},
};
INSTANTIATE_TEST_SUITE_P(Files, LineMergeFallback, ::testing::ValuesIn(kFallbackCases),
                         testing::CaseName());

// The fallback works on text, too: if it merged raw bytes, 8-bit marker lines would end up in the
// middle of a UTF-16 file.
TEST(LineMergeFallback, KeepsUtf16FilesUtf16MarkersIncluded) {
    // Ours changes the second line, theirs the first and adds a third. The edits touch each other,
    // so the line merge can't separate them and puts both whole texts into one conflict.
    const MergeResult result = MergeFiles(Utf16File("a\r\nb\r\n"), Utf16File("a\r\n\xC3\x9C\r\n"),
                                          Utf16File("c\r\nb\r\nd\r\n"), {});
    // The expected text is encoded as one file, so the marker lines have to be UTF-16 and end in
    // CR LF like the lines around them.
    EXPECT_EQ(result.bytes, Utf16File("<<<<<<< ours\r\na\r\n\xC3\x9C\r\n=======\r\nc\r\nb\r\nd\r\n"
                                      ">>>>>>> theirs\r\n"));
    EXPECT_TRUE(result.conflicted);
}

// Pins the limit from both sides: 20000 lines are still merged by meaning, 20001 are not.
TEST(LineLimit, TwentyThousandLinesMergeByMeaningOneMoreFallsBack) {
    // Two sections with blank lines between them, so many that the file has the lines given.
    const auto withLines = [](std::size_t lines, std::string_view b, std::string_view a) {
        // Four lines are fixed, the two headers and the two settings, so 20000 lines need 19996
        // blank ones between them. The count must be at least 4, since the unsigned subtraction
        // would otherwise wrap round to a huge length.
        return "[C]\n" + std::string(b) + "\n" + std::string(lines - 4, '\n') + "[D]\n" +
               std::string(a) + "\n";
    };
    // All three files of the first merge have exactly 20000 lines, so no side is over the limit.
    const std::string base = withLines(20000, "B=1", "A=1");
    // Ours edits the section at the top and theirs the one at the bottom, so both changes have to
    // be in the result and no conflict can arise.
    const MergeResult atLimit =
        MergeFiles(base, withLines(20000, "B=2", "A=1"), withLines(20000, "B=1", "A=3"), {});
    // The important check at the limit: edits this far apart could come out the same from a line
    // merge, and only the missing note tells that there was none.
    EXPECT_TRUE(atLimit.notes.empty());
    EXPECT_EQ(atLimit.bytes, withLines(20000, "B=2", "A=3"));
    // Only theirs has a line more, so the note has to name THEIRS; base and ours are still at the
    // limit.
    const MergeResult overLimit =
        MergeFiles(base, withLines(20000, "B=2", "A=1"), withLines(20001, "B=1", "A=3"), {});
    // Checked with ASSERT because the next line reads the first note.
    ASSERT_EQ(overLimit.notes.size(), 1U);
    EXPECT_EQ(overLimit.notes[0],
              "THEIRS has more than 20000 lines; the files are merged line by line.");
}

// The size of a file is a limit of its own, next to the number of lines.
TEST(LineMergeFallback, TakesFilesOverTheSizeLimit) {
    const std::string base = "[C]\nA=1\n";
    // The eight bytes of the base come on top of a full kFileSizeLimit, so the file is just over
    // it. The filling is a single comment line without LF, which leaves three lines in all and
    // rules out the line limit as the cause.
    const std::string big = base + std::string(kFileSizeLimit, ';');
    const MergeResult result = MergeFiles(base, "[C]\nA=2\n", big, {});
    // Comparing the list as a whole needs no check of its length first. The bytes are left
    // unchecked, as this test is about the reason given.
    EXPECT_EQ(result.notes,
              std::vector<std::string>{
                  "THEIRS is larger than 64 MiB; the files are merged line by line."});
}

}  // namespace mirquet

namespace mirquet {

// Lines made by a rule, each joined with LF.
template <typename LineOf>
std::string Repeated(std::string_view header, int count, LineOf lineOf) {
    // The header line is written even when the header is empty, and the text then starts with a
    // bare LF. Callers that want the lines alone cut it off with substr(1).
    std::string text = std::string(header) + "\n";
    // Counts from 1, as the item numbers in the menus do, so a rule can use i directly as a
    // number. A count of 0 gives the header line alone.
    for (int i = 1; i <= count; ++i) {
        // The rule has to return a std::string, as two plain C strings can't be added. What it
        // returns may itself hold an LF: "[S]\nA=1" makes two lines of the file for each step.
        text += lineOf(i) + "\n";
    }
    return text;
}

// Has no full expected text, unlike MergeCase: with thousands of lines, it is enough that a few
// telling lines are in the result and that the conflict flag is right.
struct HostileCase {
    std::string name;
    std::string base;
    std::string ours;
    std::string theirs;
    std::vector<std::string> held;  // lines the result must hold, each from one side's change
    // Left at false by every row of the table, so these shapes must all merge without markers.
    bool conflicted = false;
};

// Kept apart from MergeRules because its rows are judged by single lines and not by the whole
// result.
class HostileInputs : public ::testing::TestWithParam<HostileCase> {};

// Shapes that no file manager writes, at the largest size merged by meaning: the merge ends
// with each side's change in the result.
TEST_P(HostileInputs, MergeByMeaning) {
    const HostileCase& c = GetParam();
    // Empty options leave the marker size and the code page at their defaults; these files are
    // plain ASCII and should need neither.
    const MergeResult result = MergeFiles(c.base, c.ours, c.theirs, {});
    EXPECT_EQ(result.conflicted, c.conflicted);
    // Shows that the input stayed within the limits; with a fallback to lines the test would say
    // nothing about the merge by meaning.
    EXPECT_TRUE(result.notes.empty());
    for (const std::string& line : c.held) {
        // The LF on both sides makes this a match of a whole line: "A=2" isn't found in "A=20",
        // nor "menu1=y" in "submenu1=y". It also means that a held line can't be the first of the
        // file, where a header stands.
        EXPECT_NE(result.bytes.find("\n" + line + "\n"), std::string::npos) << line;
    }
}

// Close to the limit of 20000 lines, but with room for the header and the lines that each side
// adds: a header, 19000 separators and two new items make 19002.
constexpr int kLong = 19'000;

std::string Same(int count, std::string_view header, std::string_view line) {
    // The rule ignores its index and returns a fresh string each time. It holds only a view of the
    // line, which is enough because Repeated is done with it before this function returns.
    return Repeated(header, count, [line](int) { return std::string(line); });
}

std::string Separators(int count, int first = 1) {
    // Separators(3, 2) gives menu2, menu3 and menu4: the first step has i = 1, hence the minus
    // one. A start at 2 leaves number 1 free for an item put in front.
    return Repeated("[DirMenu]", count,
                    [first](int i) { return "menu" + std::to_string(i + first - 1) + "=-"; });
}

// Ours edits one end of the file and theirs the other in the first rows, so equal lines have to be
// paired across the whole length. The lines per step decide the count: [S] with A=1 takes two,
// hence kLong / 2. substr(10) cuts "[DirMenu]" and its LF. Among the separators, Theirs comes in
// front and Ours behind, so Ours moves from 19001 to 19002. In the last row the base counts down
// from 2147483646, ours has a minus before its numbers and theirs ends with menu0=b; after 18999
// other items, that one must become menu19000.
const HostileCase kHostileCases[] = {
    {"one item of thousands of equal lines",
     Same(kLong, "[DirMenu]", "menu1=x"),
     "[DirMenu]\nmenu1=y\n" + Same(kLong - 1, "", "menu1=x").substr(1),
     Same(kLong - 1, "[DirMenu]", "menu1=x") + "menu1=z\n",
     {"menu1=y", "menu1=z"}},
    {"thousands of sections of one name",
     Same(kLong / 2, "", "[S]\nA=1"),
     "[S]\nA=2\n" + Same(kLong / 2 - 1, "", "[S]\nA=1").substr(1),
     Same(kLong / 2 - 1, "", "[S]\nA=1") + "[S]\nA=3\n",
     {"A=2", "A=3"}},
    {"a menu of separators only",
     Separators(kLong),
     Separators(kLong) + "menu19001=Ours\n",
     "[DirMenu]\nmenu1=Theirs\n" + Separators(kLong, 2).substr(10),
     {"menu1=Theirs", "menu19002=Ours"}},
    {"lines without \"=\" only",
     Repeated("[C]", kLong, [](int i) { return std::to_string(i); }),
     Repeated("[C]", kLong, [](int i) { return std::to_string(i); }) + "A=1\n",
     Repeated("[C]", kLong, [](int i) { return i == 1 ? "B=2" : std::to_string(i); }),
     {"A=1", "B=2"}},
    {"item numbers at the edge of their range",
     Repeated("[DirMenu]", kLong,
              [](int i) { return "menu" + std::to_string(2147483647 - i) + "=a"; }),
     Repeated("[DirMenu]", kLong, [](int i) { return "menu-" + std::to_string(i) + "=a"; }),
     Repeated("[DirMenu]", kLong - 1, [](int i) { return "menu" + std::to_string(i) + "=a"; }) +
         "menu0=b\n",
     {"menu19000=b"}},
};
// Each row merges files of about 19000 lines, so a step whose cost grows with the square of the
// equal lines would make these tests noticeably slow.
INSTANTIATE_TEST_SUITE_P(Shapes, HostileInputs, ::testing::ValuesIn(kHostileCases),
                         testing::CaseName());

}  // namespace mirquet
