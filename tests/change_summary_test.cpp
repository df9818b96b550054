// What a sync says it changed in a copy: settings, hotlist entries, buttons and sections added,
// changed and removed, counted by key and by item rather than by line.
#include "merge/change_summary.h"

#include <gtest/gtest.h>

#include "testing/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;

// Both texts are whole files. The name is printed when a case fails, and words is the full
// expected sentence.
struct SummaryCase {
    std::string name;
    std::string before;
    std::string after;
    std::string words;
};

// Each sentence is compared whole, so a kind that did not change must stay out of it, and the
// order of the parts and the singular or plural must match too.
TEST(ChangesInWords, CountWhatChangedByMeaning) {
    // The starting text of three cases: compared with itself, with an entry added and another
    // changed, and with its two entries swapped.
    const std::string hotlist =
        CrLf({"[DirMenu]", "menu1=Music", "cmd1=cd D:\\Music", "menu2=Docs", "cmd2=cd D:\\Docs"});
    // Settings are matched by key: from A=1, B=2, C=3 to B=5, C=3, D=4, E=5, D and E are added, B
    // is changed, A is removed and C is not mentioned. The bare "no change" is for equal bytes;
    // texts that differ without anything to count get the longer wording.
    const std::vector<SummaryCase> cases = {
        {"the same bytes", hotlist, hotlist, "no change"},
        {"settings by key", CrLf({"[Configuration]", "A=1", "B=2", "C=3"}),
         CrLf({"[Configuration]", "B=5", "C=3", "D=4", "E=5"}),
         "2 settings added, 1 setting changed, 1 setting removed"},
        {"an entry added and one changed, by caption", hotlist,
         CrLf({"[DirMenu]", "menu1=Music", "cmd1=cd E:\\Music", "menu2=Docs", "cmd2=cd D:\\Docs",
               "menu3=New", "cmd3=cd N:\\"}),
         "1 hotlist entry added, 1 hotlist entry changed"},
        {"entries renumbered and moved are no change", hotlist,
         CrLf({"[DirMenu]", "menu1=Docs", "cmd1=cd D:\\Docs", "menu2=Music", "cmd2=cd D:\\Music"}),
         "no change to its settings or menus"},
        {"a button removed",
         CrLf({"[Buttonbar]", "Buttoncount=2", "button1=a.exe", "cmd1=a.exe", "button2=b.exe",
               "cmd2=b.exe"}),
         CrLf({"[Buttonbar]", "Buttoncount=1", "button1=a.exe", "cmd1=a.exe"}), "1 button removed"},
        {"a menu's own lines are settings, a button count no change of its own",
         CrLf({"[Buttonbar]", "Buttoncount=1", "button1=a.exe", "cmd1=a.exe"}),
         CrLf({"[Buttonbar]", "Flat=1", "Buttoncount=2", "button1=a.exe", "cmd1=a.exe",
               "button2=b.exe", "cmd2=b.exe"}),
         "1 button added, 1 setting added"},
        {"a hotlist's redirect changed",
         CrLf({"[DirMenu]", "RedirectSection=C:\\a.ini", "menu1=Music", "cmd1=cd D:\\Music"}),
         CrLf({"[DirMenu]", "RedirectSection=C:\\b.ini", "menu1=Music", "cmd1=cd D:\\Music"}),
         "1 setting changed"},
        {"sections", CrLf({"[Configuration]", "A=1", "[Old]", "X=1"}),
         CrLf({"[Configuration]", "A=1", "[New]", "Y=1", "[Newer]", "Z=1"}),
         "2 sections added, 1 section removed"},
        {"a volatile section is not counted", CrLf({"[left]", "path=C:\\"}),
         CrLf({"[left]", "path=D:\\"}), "no change to its settings or menus"},
    };
    for (const SummaryCase& c : cases) {
        EXPECT_EQ(ChangesInWords(c.before, c.after, false), c.words) << c.name;
    }
    // The same pair as in the last case above: with true as the third argument, the change in
    // [left] is counted.
    EXPECT_EQ(ChangesInWords(CrLf({"[left]", "path=C:\\"}), CrLf({"[left]", "path=D:\\"}), true),
              "1 setting changed");
}

}  // namespace
}  // namespace mirquet
