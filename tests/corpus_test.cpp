// Real users' files through both conversions: every one formats (lines that the file manager
// ignores kept with Yes), restoring a separated file and formatting the result again gives the
// same separated file, and restoring keeps every line (only item numbers, order and spaces at
// the ends of lines change), each line that the file manager ignores below the line it followed.
// The restore refuses the files themselves, whose menus are numbered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/text.h"
#include "platform/text/file_forms.h"
#include "support/file_bytes.h"
#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

struct CorpusFile {
    std::string name;
    std::string lineEnds;  // the line-ending column of the manifest
    std::string notes;     // the encoding column of the manifest
};

std::vector<CorpusFile> ManifestFiles() {
    const std::string folder = testing::CorpusFolder();
    if (folder.empty()) {
        return {{"absent", "", ""}};
    }
    std::ifstream manifest(std::filesystem::path(folder) / "MANIFEST.tsv");
    std::vector<CorpusFile> files;
    std::string row;
    std::getline(manifest, row);  // the column names
    while (std::getline(manifest, row)) {
        std::vector<std::string> columns;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, '\t');) {
            columns.push_back(cell);
        }
        if (columns.size() > 7) {
            files.push_back({columns[0], columns[6], columns[7]});
        }
    }
    return files;
}

// A line of a file as the file manager reads it: trimmed, and in a menu section without the item
// number before "=". With the section it stands in and what it is.
struct ReadLine {
    std::string section;
    std::string text;
    bool inMenu = false;
    bool command = false;  // neither blank, nor a comment, nor a header
};

// The lines of the file, trimmed.
std::vector<std::string> RawLines(const std::string& bytes) {
    const DecodedFile file = DecodeFile(bytes);
    const bool lf = file.form.lineEnd == LineEnd::Lf;
    std::vector<std::string> raw;
    std::istringstream lines(file.text);
    for (std::string line; std::getline(lines, line, lf ? '\n' : '\r');) {
        if (!lf && line.starts_with('\n')) {
            line.erase(0, 1);
        }
        raw.emplace_back(Trim(line));
    }
    if (!lf && file.text.ends_with("\r\n")) {
        raw.pop_back();  // what follows the last line end
    }
    return raw;
}

// The upper-cased name of the section that a header line opens, or nothing.
std::optional<std::string> SectionNamed(const std::string& line) {
    if (!line.starts_with('[') || line.find(']') == std::string::npos) {
        return std::nullopt;
    }
    return UpperCase(line.substr(1, line.find(']') - 1));
}

// The names of the menu sections: DIRMENU, USER, and BUTTONBAR where it holds its button count.
std::set<std::string> MenuNames(const std::vector<std::string>& lines) {
    std::set<std::string> menus = {"DIRMENU", "USER"};
    std::string section;
    for (const std::string& line : lines) {
        section = SectionNamed(line).value_or(section);
        if (section == "BUTTONBAR" && UpperCase(line).starts_with("BUTTONCOUNT=")) {
            menus.insert(section);
        }
    }
    return menus;
}

std::vector<ReadLine> ReadLines(const std::string& bytes) {
    const std::vector<std::string> raw = RawLines(bytes);
    const std::set<std::string> menus = MenuNames(raw);
    std::vector<ReadLine> read;
    std::string section;
    for (const std::string& line : raw) {
        const bool header = SectionNamed(line).has_value();
        section = SectionNamed(line).value_or(section);
        std::string text = line;
        const auto equals = text.find('=');
        const bool menu = menus.contains(section);
        if (menu && equals != std::string::npos) {
            std::string key = text.substr(0, equals);
            while (!key.empty() &&
                   std::string_view("0123456789+- ").find(key.back()) != std::string_view::npos) {
                key.pop_back();
            }
            text = key + std::string(TrimRight(std::string_view(text).substr(equals)));
        }
        const bool command = !header && !text.empty() && !text.starts_with(';');
        read.push_back({section, text, menu, command});
    }
    return read;
}

// Every line, with the section it stands in (comments travel between sections, so they are
// counted on their own, and so are blank lines). Sorted, so that order does not count.
std::vector<std::string> Entries(const std::string& bytes) {
    std::vector<std::string> entries;
    for (const ReadLine& line : ReadLines(bytes)) {
        entries.push_back((line.command ? line.section : std::string{}) + "|" + line.text);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Each line that the file manager ignores and that travels with the line above it, together with
// that line: a line without "=" (a header without its right bracket too) in a section, and a
// blank line inside a menu, with a command below it in the menu. Sorted.
std::vector<std::pair<std::string, std::string>> TravellingPairs(const std::string& bytes) {
    const std::vector<ReadLine> lines = ReadLines(bytes);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const ReadLine& line = lines[i];
        bool travels = line.command && line.text.find('=') == std::string::npos;
        for (std::size_t below = i; !travels && line.inMenu && line.text.empty() &&
                                    below < lines.size() && lines[below].section == line.section;
             ++below) {
            travels = lines[below].command;
        }
        if (travels && !line.section.empty()) {
            pairs.emplace_back(lines[i - 1].text, line.text);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Every pair of lines that stand one below the other. Sorted.
std::vector<std::pair<std::string, std::string>> NeighbourPairs(const std::string& bytes) {
    const std::vector<ReadLine> lines = ReadLines(bytes);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        pairs.emplace_back(lines[i - 1].text, lines[i].text);
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// True when a menu section holds a key with an item number (menu12=, button3=).
bool HoldsNumberedMenu(const std::string& bytes) {
    const std::vector<std::string> lines = RawLines(bytes);
    const std::set<std::string> menus = MenuNames(lines);
    std::string section;
    for (const std::string& line : lines) {
        section = SectionNamed(line).value_or(section);
        if (!menus.contains(section) || line.starts_with(';') ||
            line.find('=') == std::string::npos) {
            continue;
        }
        const std::string key(TrimRight(std::string_view(line).substr(0, line.find('='))));
        const auto beforeDigits = key.find_last_not_of("0123456789");
        if (beforeDigits != std::string::npos && beforeDigits + 1 < key.size() &&
            std::isalpha(static_cast<unsigned char>(key[beforeDigits])) != 0) {
            return true;
        }
    }
    return false;
}

// The real files that hold lines the file manager ignores, each with the title of the message
// that stops its format when the user answers No.
const std::map<std::string, std::string> kIgnoredLines = {
    {"ini-001.ini", "Ending Sub GetAlphaNumeric:"}, {"ini-005.ini", "Ending Sub Keywords:"},
    {"ini-007.ini", "Ending Sub Keywords:"},        {"ini-035.ini", "Ending Sub Keywords:"},
    {"bar-001.bar", "Ending Sub Keywords:"},        {"bar-003.bar", "Ending Sub GetAlphaNumeric:"},
    {"bar-004.bar", "Ending Sub GetAlphaNumeric:"}, {"bar-013.bar", "Ending Sub Keywords:"},
};

// Runs the command on the input, with the answer queued for its question, into memory.
std::string ConvertAnswering(testing::TestSession& t, Command command, const std::string& input,
                             int16_t answer) {
    const std::string path = command == Command::NumToSep ? "in.ini" : "in_Sep.ini";
    t.fileSystem.files[path] = input;
    t.ui.answers = {answer};
    return Convert(t.session, command, path, ToMemory{});
}

std::size_t Questions(const testing::TestSession& t) {
    return static_cast<std::size_t>(
        std::count_if(t.ui.messages.begin(), t.ui.messages.end(),
                      [](const auto& message) { return message.buttons == Buttons::YesNo; }));
}

class Corpus : public ::testing::TestWithParam<CorpusFile> {
  protected:
    void SetUp() override {
        if (testing::CorpusFolder().empty()) {
            GTEST_SKIP() << "The folder of real users' files (../shared/corpus/real) is not at "
                            "hand.";
        }
        original = testing::ReadCorpusFile(GetParam().name);
    }
    std::string original;
};

// No gives what the rules always gave: a file without such lines formats without a question,
// exactly as with Yes; the others stop with the rules' own message.
TEST_P(Corpus, NoStopsOnlyAFileWithLinesThatTheFileManagerIgnores) {
    testing::TestSession yes;
    const std::string separated = ConvertAnswering(yes, Command::NumToSep, original, kAnswerYes);
    ASSERT_EQ(yes.state.ErrorFlag, 0) << yes.ui.messages.back().prompt;
    testing::TestSession no;
    const std::string strict = ConvertAnswering(no, Command::NumToSep, original, kAnswerNo);
    const auto ignored = kIgnoredLines.find(GetParam().name);
    if (ignored == kIgnoredLines.end()) {
        EXPECT_EQ(no.ui.messages.size(), 0U) << no.ui.messages.back().prompt;
        EXPECT_EQ(Questions(yes), 0U);
        EXPECT_EQ(strict, separated);
        return;
    }
    EXPECT_EQ(Questions(yes), 1U);
    ASSERT_EQ(no.state.ErrorFlag, 1);
    ASSERT_EQ(no.ui.messages.size(), 2U);
    EXPECT_EQ(no.ui.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(no.ui.messages[0].title, ignored->second);
    EXPECT_EQ(no.ui.messages[1].title, ignored->second) << no.ui.messages[1].prompt;
}

// The FNV-1a hash of the bytes in 16 hexadecimal digits: a fingerprint of a formatted file.
std::string Fingerprint(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    std::ostringstream hex;
    hex << std::hex << std::setw(16) << std::setfill('0') << hash;
    return hex.str();
}

// The formatted files, in the root collation's order, of the real files that hold no line that
// the file manager ignores, as the format has always written them.
const std::map<std::string, std::string> kFormatted = {
    {"bar-002.bar", "1e18085dfd1ed8e9"}, {"bar-005.bar", "53e35ee63ce64d77"},
    {"bar-006.bar", "28b78c9b2ee36459"}, {"bar-007.bar", "f7ccb70266dff219"},
    {"bar-008.bar", "9f403ddebfa0deba"}, {"bar-009.bar", "7388366b279df6b0"},
    {"bar-010.bar", "5b28d1495c745db5"}, {"bar-011.bar", "ae94f6e8c70b7fd6"},
    {"bar-012.bar", "415b6a397f63c684"}, {"bar-014.bar", "08900f2f7f121101"},
    {"bar-015.bar", "0c7227021638abef"}, {"bar-016.bar", "55ea7cf55a8075c5"},
    {"bar-017.bar", "bcfd1fb2c787b221"}, {"bar-018.bar", "45fff572bc030a7d"},
    {"bar-019.bar", "b21821f8244e16f7"}, {"bar-020.bar", "5dbd73062116653d"},
    {"ini-002.ini", "1c46cfc00011e57e"}, {"ini-003.ini", "c907896ae5d99f8b"},
    {"ini-004.ini", "acca85e0e5fb2e17"}, {"ini-006.ini", "ffa5ec3f48f32db7"},
    {"ini-008.ini", "34d09d3aac54bc89"}, {"ini-009.ini", "453e67b3c82b5676"},
    {"ini-010.ini", "d6f07fbb758e928e"}, {"ini-011.ini", "d875698b92db1652"},
    {"ini-012.ini", "7d92177866de7c95"}, {"ini-013.ini", "3e6b31e395472db1"},
    {"ini-014.ini", "8d9c7e81f9f625f2"}, {"ini-015.ini", "a2974acd5c0d20c5"},
    {"ini-016.ini", "544c6ec070c6e9f0"}, {"ini-017.ini", "bdd5d0be52209330"},
    {"ini-018.ini", "60e27b9d93986b5a"}, {"ini-019.ini", "12ef601116693fdf"},
    {"ini-020.ini", "8a92e6d3043dc2f0"}, {"ini-021.ini", "cbdb31cbf5460291"},
    {"ini-022.ini", "d81e9b10ea734ce0"}, {"ini-023.ini", "46577d3a9da29842"},
    {"ini-024.ini", "3496d066086bcaf4"}, {"ini-025.ini", "3f90c933762c7468"},
    {"ini-026.ini", "4916300bcad3983b"}, {"ini-027.ini", "29d066d46fbee8d0"},
    {"ini-028.ini", "3b15f5189c10db86"}, {"ini-029.ini", "a97bb53df6f7fcef"},
    {"ini-030.ini", "9f68fb90667bb5b5"}, {"ini-031.ini", "85ac5adab6c4ca41"},
    {"ini-032.ini", "c188f651c20788d4"}, {"ini-033.ini", "49d4684c26976b53"},
    {"ini-034.ini", "42c97c52545318bb"}, {"ini-036.ini", "713960b29a18b98e"},
    {"ini-037.ini", "ef8a76f90082b810"}, {"ini-038.ini", "93d9e811a4c229cf"},
    {"ini-039.ini", "b140acb1c023325a"}, {"ini-040.ini", "dc08458938ed6c19"},
};

TEST_P(Corpus, FormatsAFileWithoutIgnoredLinesAsItAlwaysHas) {
    if (kIgnoredLines.contains(GetParam().name)) {
        GTEST_SKIP() << "holds lines that the file manager ignores";
    }
#ifdef _WIN32
    GTEST_SKIP() << "Windows orders a few texts otherwise than the root collation";
#endif
    testing::TestSession t;
    const std::string separated = ConvertAnswering(t, Command::NumToSep, original, kAnswerNo);
    const auto expected = kFormatted.find(GetParam().name);
    ASSERT_NE(expected, kFormatted.end())
        << "{\"" << GetParam().name << "\", \"" << Fingerprint(separated) << "\"},";
    EXPECT_EQ(Fingerprint(separated), expected->second);
}

TEST_P(Corpus, RoundTripKeepsEveryLineInItsPlace) {
    testing::TestSession t;
    const std::string separated = ConvertAnswering(t, Command::NumToSep, original, kAnswerYes);
    ASSERT_EQ(t.state.ErrorFlag, 0) << t.ui.messages.back().prompt;
    const std::string restored = ConvertAnswering(t, Command::SepToNum, separated, kAnswerYes);
    ASSERT_EQ(t.state.ErrorFlag, 0) << t.ui.messages.back().prompt;
    EXPECT_EQ(ConvertAnswering(t, Command::NumToSep, restored, kAnswerYes), separated);
    const auto kept = Entries(restored);
    const auto given = Entries(original);
    std::vector<std::string> lost, added;
    std::set_difference(given.begin(), given.end(), kept.begin(), kept.end(),
                        std::back_inserter(lost));
    std::set_difference(kept.begin(), kept.end(), given.begin(), given.end(),
                        std::back_inserter(added));
    EXPECT_TRUE(lost.empty() && added.empty()) << "lost: " << ::testing::PrintToString(lost)
                                               << "\nadded: " << ::testing::PrintToString(added);
    const auto travelling = TravellingPairs(original);
    const auto neighbours = NeighbourPairs(restored);
    std::vector<std::pair<std::string, std::string>> parted;
    std::set_difference(travelling.begin(), travelling.end(), neighbours.begin(), neighbours.end(),
                        std::back_inserter(parted));
    EXPECT_TRUE(parted.empty()) << "parted from the line above: "
                                << ::testing::PrintToString(parted);

    const FileForm form = DecodeFile(original).form;
    EXPECT_EQ(DecodeFile(separated).form, form);
    EXPECT_EQ(DecodeFile(restored).form, form);
    if (GetParam().notes.find("UTF-16LE") != std::string::npos) {
        EXPECT_EQ(form.encoding, Encoding::Utf16Le);
    }
    if (GetParam().lineEnds == "LF") {
        EXPECT_EQ(form.lineEnd, LineEnd::Lf);
    }
    if (GetParam().notes.find("UTF-8 BOM") != std::string::npos) {
        EXPECT_EQ(form.encoding, Encoding::Utf8Bom);
    }
}

// A file as the file manager keeps it, its menus numbered, is no input of the restore: it is
// refused before anything is written.
TEST_P(Corpus, RestoreRefusesANumberedFileAndWritesNothing) {
    testing::TestSession t;
    t.fileSystem.files["in_Sep.ini"] = original;
    t.ui.answers = {kAnswerYes};
    Convert(t.session, Command::SepToNum, "in_Sep.ini", std::string("out.ini"));
    if (!HoldsNumberedMenu(original)) {
        EXPECT_EQ(t.state.ErrorFlag, 0) << t.ui.messages.back().prompt;
        return;
    }
    ASSERT_EQ(t.state.ErrorFlag, 1);
    EXPECT_EQ(t.ui.messages.back().title, "Ending SepToNum:");
    EXPECT_TRUE(t.ui.messages.back().prompt.starts_with(
        "The input file is not formatted for comparison: its menus are numbered. Restore a file "
        "that Format wrote.\r\rFile:  \rin_Sep.ini\r\rKeyword section:  \r["))
        << t.ui.messages.back().prompt;
    EXPECT_FALSE(t.fileSystem.files.contains("out.ini"));
}

INSTANTIATE_TEST_SUITE_P(Real, Corpus, ::testing::ValuesIn(ManifestFiles()), testing::CaseName());

}  // namespace mirquet
