// Real users' files through both conversions: restoring a separated file and formatting the
// result again gives the same separated file, and restoring keeps every section, setting and
// menu entry (only item numbers, order and spaces at the ends of lines change).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

// Every line that is not blank, trimmed, with the section it stands in (comments travel between
// sections, so they are counted on their own); in menu sections without the item number before
// "=". Sorted, so that order does not count.
std::vector<std::string> Entries(const std::string& bytes) {
    const DecodedFile file = DecodeFile(bytes);
    const bool lf = file.form.lineEnd == LineEnd::Lf;
    std::vector<std::string> entries;
    std::string section;
    std::istringstream lines(file.text);
    for (std::string line; std::getline(lines, line, lf ? '\n' : '\r');) {
        if (!lf && line.starts_with('\n')) {
            line.erase(0, 1);
        }
        std::string entry(Trim(line));
        if (entry.empty()) {
            continue;
        }
        if (line.starts_with('[') && line.find(']') != std::string::npos) {
            section = UpperCase(line.substr(1, line.find(']') - 1));
        }
        const auto equals = entry.find('=');
        const bool menu = section == "DIRMENU" || section == "USER" || section == "BUTTONBAR";
        if (menu && equals != std::string::npos) {
            std::string key = entry.substr(0, equals);
            while (!key.empty() &&
                   std::string_view("0123456789+- ").find(key.back()) != std::string_view::npos) {
                key.pop_back();
            }
            entry = key + std::string(TrimRight(std::string_view(entry).substr(equals)));
        }
        entries.push_back((entry.starts_with(';') ? std::string{} : section) + "|" + entry);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The real files that the rules refuse, each with the title of its message.
const std::map<std::string, std::string> kRefused = {
    {"ini-001.ini", "Ending Sub GetAlphaNumeric:"}, {"ini-005.ini", "Ending Sub Keywords:"},
    {"ini-007.ini", "Ending Sub Keywords:"},        {"ini-035.ini", "Ending Sub Keywords:"},
    {"bar-001.bar", "Ending Sub Keywords:"},        {"bar-003.bar", "Ending Sub GetAlphaNumeric:"},
    {"bar-004.bar", "Ending Sub GetAlphaNumeric:"}, {"bar-013.bar", "Ending Sub Keywords:"},
};

class Corpus : public ::testing::TestWithParam<CorpusFile> {};

TEST_P(Corpus, RoundTripKeepsEverything) {
    if (testing::CorpusFolder().empty()) {
        GTEST_SKIP() << "The folder of real users' files (../shared/corpus/real) is not at hand.";
    }
    const std::string original = testing::ReadCorpusFile(GetParam().name);
    testing::TestSession t;
    const std::string separated = t.convert(Command::NumToSep, original);
    if (const auto refused = kRefused.find(GetParam().name); refused != kRefused.end()) {
        ASSERT_EQ(t.state.ErrorFlag, 1) << "expected to be refused";
        EXPECT_EQ(t.ui.messages.back().title, refused->second) << t.ui.messages.back().prompt;
        return;
    }
    ASSERT_EQ(t.state.ErrorFlag, 0) << t.ui.messages.back().title << "\n"
                                    << t.ui.messages.back().prompt;
    const std::string restored = t.convert(Command::SepToNum, separated);
    ASSERT_EQ(t.state.ErrorFlag, 0) << t.ui.messages.back().prompt;
    EXPECT_EQ(t.convert(Command::NumToSep, restored), separated);
    const auto kept = Entries(restored);
    const auto given = Entries(original);
    std::vector<std::string> lost, added;
    std::set_difference(given.begin(), given.end(), kept.begin(), kept.end(),
                        std::back_inserter(lost));
    std::set_difference(kept.begin(), kept.end(), given.begin(), given.end(),
                        std::back_inserter(added));
    EXPECT_TRUE(lost.empty() && added.empty()) << "lost: " << ::testing::PrintToString(lost)
                                               << "\nadded: " << ::testing::PrintToString(added);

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

INSTANTIATE_TEST_SUITE_P(Real, Corpus, ::testing::ValuesIn(ManifestFiles()), testing::CaseName());

}  // namespace mirquet
