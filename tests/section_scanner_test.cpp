/*
 * Runs Keywords over short INI texts and checks what it leaves in the session: the table of
 * sections when the text is well formed, or an error flag and the reports shown when it is not.
 * Scan is the common path: it loads the text, calls Keywords and copies the table out, while the
 * session stays with the caller for further checks of its state and messages. Two tables of cases
 * drive the two parameterised tests, and a single test looks at what remains in the table after a
 * fault.
 */
#include "document/section_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

using testing::CrLf;
using testing::TestSession;

struct Section {
    std::string name;
    int32_t kind;
    int32_t start;
    int32_t header;
    bool operator==(const Section&) const = default;
};

// Lets a failed comparison print sections as text; it must stay in the namespace of Section, where
// the lookup by argument finds it.
std::ostream& operator<<(std::ostream& out, const Section& s) {
    return out << "[" << s.name << "] kind " << s.kind << " start " << s.start << " header "
               << s.header;
}

// The lines must be loaded before Keywords runs, since it reads them from the session. The name
// given here is the one the fault reports are expected to carry as their file.
std::vector<Section> Scan(TestSession& t, std::string_view text) {
    t.loadLines(text);
    Keywords(t.session, "in.ini");
    std::vector<Section> sections;
    // Sections are numbered from 1, so the last one is SectionCount itself; a text without any
    // gives an empty vector.
    for (int32_t k = 1; k <= t.state.SectionCount; ++k) {
        sections.push_back({t.state.SectionName(k), t.state.SectionKind(k), t.state.SectionStart(k),
                            t.state.SectionHeader(k)});
    }
    return sections;
}

struct ScanCase {
    const char* name;
    std::string text;
    std::vector<Section> sections;
};

class Sections : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Sections, AreFoundAndClassified) {
    TestSession t;
    EXPECT_EQ(Scan(t, GetParam().text), GetParam().sections);
    EXPECT_EQ(t.state.ErrorFlag, 0);
    EXPECT_TRUE(t.ui.messages.empty());
    // The entry after the last section must point one line past the text, in both columns. With
    // it, the end of section k can be read from entry k + 1 for the last section too.
    EXPECT_EQ(t.state.SectionHeader(t.state.SectionCount + 1), t.state.LineCount + 1);
    EXPECT_EQ(t.state.SectionStart(t.state.SectionCount + 1), t.state.LineCount + 1);
}

// Names come back in capitals with their inner spaces kept, so "[ User ]" is " USER " and not the
// menu USER. The kind can hang on the first line of the body: "1=x" makes a list, but "12 =x",
// "-1=x" and "a1=x" do not, and BUTTONBAR is a menu with "Buttoncount=12" but plain with
// "Buttoncount =12". Blank and comment lines above a header belong to that header's block: in
// "[a]", "", ";x", "[b]" section B starts at 2 with its header at 4.
INSTANTIATE_TEST_SUITE_P(
    Table, Sections,
    ::testing::Values(
        ScanCase{"textAfterBracketIgnored", CrLf({"[abc]def]"}), {{"ABC", PlainSection, 1, 1}}},
        ScanCase{"emptyName", CrLf({"[]", "1=x"}), {{"", ListSection, 1, 1}}},
        ScanCase{"spacedUserIsNoMenu",
                 CrLf({"[ User ]", "menu1=x", "[ user ]", "1=x"}),
                 {{" USER ", PlainSection, 1, 1}, {" USER ", ListSection, 3, 3}}},
        ScanCase{"menusInAnyCase",
                 CrLf({"[DirMenu]", "[dirmenu]", "a=b", "[USER]"}),
                 {{"DIRMENU", MenuSection, 1, 1},
                  {"DIRMENU", MenuSection, 2, 2},
                  {"USER", MenuSection, 4, 4}}},
        ScanCase{"buttonBarNeedsButtonCount",
                 CrLf({"[Buttonbar]", "Buttoncount=12", "[buttonbar]", "Buttoncount =12",
                       "[BUTTONBAR]", "x=1", "buttonCOUNT="}),
                 {{"BUTTONBAR", MenuSection, 1, 1},
                  {"BUTTONBAR", PlainSection, 3, 3},
                  {"BUTTONBAR", MenuSection, 5, 5}}},
        ScanCase{"numberKeys",
                 CrLf({"[a]", "1=x", "name=y", "[b]", "12 =x", "[c]", "-1=x", "[d]", "a1=x"}),
                 {{"A", ListSection, 1, 1},
                  {"B", PlainSection, 4, 4},
                  {"C", PlainSection, 6, 6},
                  {"D", PlainSection, 8, 8}}},
        ScanCase{"bodiesOfBlanksAndComments",
                 CrLf({"[a]", "", ";x", "[b]"}),
                 {{"A", PlainSection, 1, 1}, {"B", PlainSection, 2, 4}}},
        ScanCase{
            "indentedBracketWithEquals", CrLf({"[a]", "  [a=b]"}), {{"A", PlainSection, 1, 1}}},
        ScanCase{"commentsTravelWithTheNextHeader",
                 CrLf({"[a]", "key=1", "", ";note", "[Next]"}),
                 {{"A", PlainSection, 1, 1}, {"NEXT", PlainSection, 3, 5}}},
        ScanCase{"linesAboveTheFirstHeaderNotExamined",
                 CrLf({"key=1", "[A]", "x=1"}),
                 {{"A", PlainSection, 2, 2}}},
        ScanCase{"commentsAboveTheFirstHeaderBeginItsBlock",
                 CrLf({"junk", ";c", "", "[A]"}),
                 {{"A", PlainSection, 2, 4}}}),
    testing::CaseName());

// A text with one report expected from it; fields of the report that a case does not name keep
// their defaults and are compared as well.
struct FaultCase {
    const char* name;
    std::string text;
    ErrorReport report;
};

// The wording is compared in full through Shown, so a change to a message in the scanner needs the
// same change here.
constexpr const char* kTitle = "Ending Sub Keywords:";
constexpr const char* kNoBracket = "A right bracket for a keyword not found.";
constexpr const char* kNoKeywords = "No keywords were found in the input file.";
constexpr const char* kNoEquals = "No '=' was found in a command, or keyword '[' not in column 1.";

class Faults : public ::testing::TestWithParam<FaultCase> {};

// A line that the file manager ignores is asked about first; the fault follows the No.
TEST_P(Faults, AreReportedWithTheirDetails) {
    TestSession t;
    Scan(t, GetParam().text);
    EXPECT_EQ(t.state.ErrorFlag, 1);
    // Stops the test here when nothing was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(t.ui.messages.empty());
    EXPECT_EQ(t.ui.messages.back(), testing::Shown(GetParam().report));
    // A text without sections has no line to ask about, so its report stands alone with an OK
    // button. The other cases show a Yes/No question first and the fault second.
    const bool asked = GetParam().report.message != kNoKeywords;
    ASSERT_EQ(t.ui.messages.size(), asked ? 2U : 1U);
    EXPECT_EQ(t.ui.messages[0].buttons, asked ? Buttons::YesNo : Buttons::Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Faults,
    ::testing::Values(
        FaultCase{"missingBracketFoundBeforeCommandFaults",
                  CrLf({"[a]", "bad", "[abc"}),
                  {.title = kTitle,
                   .message = kNoBracket,
                   .file = "in.ini",
                   .commandLine = "[abc",
                   .previousLine = "bad",
                   .lineNumber = 3}},
        FaultCase{"missingBracketOnLineOne",
                  CrLf({"[abc"}),
                  {.title = kTitle,
                   .message = kNoBracket,
                   .file = "in.ini",
                   .commandLine = "[abc",
                   .lineNumber = 1}},
        FaultCase{"emptyFile", "", {.title = kTitle, .message = kNoKeywords, .file = "in.ini"}},
        FaultCase{"commentsOnly",
                  CrLf({";a", ""}),
                  {.title = kTitle, .message = kNoKeywords, .file = "in.ini"}},
        FaultCase{"indentedHeader",
                  CrLf({"[ok]", "  [abc]"}),
                  {.title = kTitle,
                   .message = kNoEquals,
                   .file = "in.ini",
                   .section = "OK",
                   .commandLine = "  [abc]",
                   .previousLine = "[ok]",
                   .lineNumber = 2}},
        FaultCase{"tabComment",
                  CrLf({"[ User ]", "\t;x"}),
                  {.title = kTitle,
                   .message = kNoEquals,
                   .file = "in.ini",
                   .section = " USER ",
                   .commandLine = "\t;x",
                   .previousLine = "[ User ]",
                   .lineNumber = 2}},
        FaultCase{"leadingEquals",
                  CrLf({"[a]", "x=1", "   =5"}),
                  {.title = kTitle,
                   .message = "A leading '=' was found in a command.",
                   .file = "in.ini",
                   .section = "A",
                   .commandLine = "   =5",
                   .previousLine = "x=1",
                   .lineNumber = 3}}),
    testing::CaseName());

// The fault is in the second section, so the first has been classified by then; its kind must
// survive the error, not be reset with it.
TEST(Keywords, KeepsTheKindsOfSectionsBeforeAFault) {
    TestSession t;
    Scan(t, CrLf({"[DirMenu]", "menu1=x", "[b]", "oops"}));
    EXPECT_EQ(t.state.ErrorFlag, 1);
    EXPECT_EQ(t.state.SectionKind(1), MenuSection);
}

}  // namespace mirquet
