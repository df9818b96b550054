// The merge over every real file and every input of the golden set: a side that changed nothing
// gives the other side byte for byte, and independent edits of the two sides (menu items
// inserted, deleted, moved and renamed and the menu renumbered as the file manager does,
// settings changed and added, sections added) merge cleanly, with every edit in the result, the
// button count right, and a result that formats whenever base does.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/menu_keys.h"
#include "document/menu_lines.h"
#include "document/text.h"
#include "merge/merge.h"
#include "merge/renumber.h"
#include "merge/version_lines.h"
#include "merge/volatile_sections.h"
#include "platform/text/file_forms.h"
#include "support/file_bytes.h"
#include "support/named_cases.h"
#include "testing/test_session.h"

namespace mirquet {

struct SampleFile {
    std::string name;
    std::string path;
};

namespace {

namespace fs = std::filesystem;

std::vector<SampleFile> SampleFiles() {
    std::vector<SampleFile> files;
    if (const std::string corpus = testing::CorpusFolder(); !corpus.empty()) {
        for (const auto& entry : fs::directory_iterator(corpus)) {
            if (entry.path().filename() != "MANIFEST.tsv") {
                files.push_back(
                    {"real " + entry.path().filename().string(), entry.path().string()});
            }
        }
    } else {
        files.push_back({"real files absent", ""});
    }
    for (const std::string folder : {"format", "textconv"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(MIRQUET_GOLDEN_DIR) / folder)) {
            if (entry.path().extension() == ".in") {
                files.push_back({"golden " + folder + " " + entry.path().stem().string(),
                                 entry.path().string()});
            }
        }
    }
    std::sort(files.begin(), files.end(),
              [](const SampleFile& a, const SampleFile& b) { return a.name < b.name; });
    return files;
}

// A file as the edits see it: its form and its lines, whose texts it keeps; its copies share them.
struct EditableFile {
    FileForm form;
    VersionLines lines;
    std::shared_ptr<std::deque<std::string>> texts = std::make_shared<std::deque<std::string>>();

    static EditableFile Of(const std::string& bytes) {
        EditableFile file;
        DecodedFile decoded = DecodeFile(bytes);
        file.form = decoded.form;
        file.lines =
            SplitLines(file.texts->emplace_back(std::move(decoded.text)), file.form.lineEnd);
        return file;
    }
    // A line of a text that the file keeps.
    VersionLine line(std::string text) const {
        return LineOf(texts->emplace_back(std::move(text)));
    }
    std::string bytes() const { return EncodeFile(JoinLines(lines, form.lineEnd), form.encoding); }
};

bool IsHeader(std::string_view line) {
    return line.starts_with('[') && line.find(']') != std::string_view::npos;
}

std::string NameOf(std::string_view header) {
    return UpperCase(header.substr(1, header.find(']') - 1));
}

// A section's lines: the header and the body up to the blank and comment lines above the next
// header.
struct SectionRange {
    std::string name;
    std::size_t header = 0;
    std::size_t end = 0;  // one past the last body line
};

std::vector<SectionRange> Sections(const VersionLines& lines) {
    std::vector<SectionRange> sections;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsHeader(lines[i].text)) {
            sections.push_back({NameOf(lines[i].text), i, lines.size()});
        }
    }
    for (std::size_t k = 0; k + 1 < sections.size(); ++k) {
        std::size_t end = sections[k + 1].header;
        while (end > sections[k].header + 1 && IsBlankOrCommentText(lines[end - 1].text)) {
            --end;
        }
        sections[k].end = end;
    }
    return sections;
}

// A menu section read by the menu key rules: its lines without an item, and its items as their
// lines without the item number. Nothing when a line of it does not classify.
struct Menu {
    std::vector<std::string> fixed;
    std::vector<std::vector<std::string>> items;
    std::vector<long long> numbers;  // each item's number, in the order of the items
};

std::optional<Menu> ReadMenu(const VersionLines& lines, const SectionRange& range) {
    Menu menu;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const std::string text(lines[i].text);
        if (BelongsToNoItem(range.name, text)) {
            menu.fixed.push_back(text);
            continue;
        }
        const auto split = SplitMenuKey(text);
        const auto number = split ? ParseItemNumber(std::string_view(text).substr(
                                        split->keyLength, split->equals - split->keyLength))
                                  : std::nullopt;
        if (!number) {
            return std::nullopt;
        }
        const auto found = std::find(menu.numbers.begin(), menu.numbers.end(), *number);
        const std::string line = text.substr(0, split->keyLength) + text.substr(split->equals);
        if (found == menu.numbers.end()) {
            menu.numbers.push_back(*number);
            menu.items.push_back({line});
        } else {
            menu.items[static_cast<std::size_t>(found - menu.numbers.begin())].push_back(line);
        }
    }
    return menu;
}

bool IsButtonBarMenu(const SectionRange& range, const Menu& menu) {
    return IsButtonBarSection(range.name) &&
           std::any_of(menu.fixed.begin(), menu.fixed.end(),
                       [](const std::string& line) { return IsButtonCountLine(line); });
}

bool IsMenu(const SectionRange& range, const Menu& menu) {
    return range.name == "DIRMENU" || range.name == "USER" || IsButtonBarMenu(range, menu);
}

// The section rewritten as the file manager writes a menu: its lines without an item first
// (the button count set to the number of items), then the items numbered 1, 2, 3 ...
void WriteMenu(EditableFile& file, const SectionRange& range, const Menu& menu) {
    VersionLines body;
    for (const std::string& fixed : menu.fixed) {
        body.push_back(
            file.line(IsButtonCountLine(fixed) && IsButtonBarSection(range.name)
                          ? fixed.substr(0, fixed.find('=') + 1) + std::to_string(menu.items.size())
                          : fixed));
    }
    for (std::size_t k = 0; k < menu.items.size(); ++k) {
        for (const std::string& line : menu.items[k]) {
            const auto split = SplitMenuKey(line);
            body.push_back(file.line(line.substr(0, split->keyLength) + std::to_string(k + 1) +
                                     line.substr(split->keyLength)));
        }
    }
    VersionLines& lines = file.lines;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range.header) + 1,
                lines.begin() + static_cast<std::ptrdiff_t>(range.end));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(range.header) + 1, body.begin(),
                 body.end());
}

bool IsCaptioned(const std::vector<std::string>& item) {
    return item.size() > 1 && item.front().starts_with("menu=") && item.front().size() > 6 &&
           item.front()[5] != '-';
}

// What the two sides do, and what the merge must then give.
struct Edits {
    EditableFile ours;
    EditableFile theirs;
    std::optional<std::string> menuName;  // the edited menu
    std::vector<std::vector<std::string>> expectedItems;
    std::vector<std::string> expectedLines;  // lines the result must hold
};

const std::vector<std::string> kOursItem = {"menu=Inserted by ours", "cmd=cd C:\\Ours"};

// Menu edits: ours inserts an item; theirs deletes, moves and renames others, far enough apart
// that each reads one way only.
void EditMenu(Edits& edits, const EditableFile& base) {
    for (const SectionRange& range : Sections(base.lines)) {
        const auto menu = ReadMenu(base.lines, range);
        if (!menu || !IsMenu(range, *menu) || menu->items.empty()) {
            continue;
        }
        edits.menuName = range.name;
        Menu ours = *menu;
        Menu theirs = *menu;
        auto expected = menu->items;
        const std::size_t n = menu->items.size();
        if (n >= 8) {
            ours.items.insert(ours.items.begin() + 1, kOursItem);
            const std::vector<std::string> renamed = menu->items[4];
            theirs.items.erase(theirs.items.begin() + static_cast<std::ptrdiff_t>(n) - 1);
            if (IsCaptioned(renamed)) {
                theirs.items[4].front() = "menu=Renamed by theirs";
            }
            std::rotate(theirs.items.begin() + 2, theirs.items.begin() + 3,
                        theirs.items.begin() + 6);  // item 2 moves down before item 6
            expected = theirs.items;
            expected.insert(expected.begin() + 1, kOursItem);
        } else {
            ours.items.push_back(kOursItem);
            expected.push_back(kOursItem);
            if (n >= 2) {
                theirs.items.erase(theirs.items.begin());
                expected.erase(expected.begin());
            }
        }
        WriteMenu(edits.ours, range, ours);
        WriteMenu(edits.theirs, range, theirs);
        edits.expectedItems = expected;
        return;
    }
}

// Setting and section edits in the first plain section that holds two settings and is not
// volatile (where both sides' edits would meet ours kept whole): ours changes
// the first and adds a section after it, theirs changes the last, adds a setting and a section
// at the end. Ranges are found anew, since the menu edits may have moved lines.
void EditSettings(Edits& edits, const EditableFile& base) {
    for (const SectionRange& range : Sections(base.lines)) {
        std::vector<std::size_t> settings;
        for (std::size_t i = range.header + 1; i < range.end; ++i) {
            const std::string_view text = base.lines[i].text;
            if (!IsBlankOrCommentText(text) && TrimLeft(text).find('=') != 0 &&
                TrimLeft(text).find('=') != std::string::npos) {
                settings.push_back(i);
            }
        }
        if (range.name == "DIRMENU" || range.name == "USER" || range.name == "BUTTONBAR" ||
            settings.size() < 2 || IsVolatileSection(range.name)) {
            continue;
        }
        const auto find = [&range](const EditableFile& file) {
            for (const SectionRange& other : Sections(file.lines)) {
                if (other.header == range.header || other.name == range.name) {
                    return other.header;
                }
            }
            return range.header;
        };
        const auto at = [&](const EditableFile& file, std::size_t i) {
            return find(file) + (i - range.header);
        };
        VersionLine& first = edits.ours.lines[at(edits.ours, settings.front())];
        first.text = edits.ours.line(std::string(first.text) + "_ours").text;
        edits.expectedLines.emplace_back(first.text);
        VersionLine& last = edits.theirs.lines[at(edits.theirs, settings.back())];
        last.text = edits.theirs.line(std::string(last.text) + "_theirs").text;
        edits.expectedLines.emplace_back(last.text);
        const std::size_t added = at(edits.theirs, settings.front()) + 1;
        edits.theirs.lines.insert(edits.theirs.lines.begin() + static_cast<std::ptrdiff_t>(added),
                                  edits.theirs.line("MirquetAddedByTheirs=1"));
        edits.ours.lines.insert(
            edits.ours.lines.begin() + static_cast<std::ptrdiff_t>(find(edits.ours)),
            {edits.ours.line("[MirquetOurs]"), edits.ours.line("Ours=1")});
        edits.expectedLines.insert(edits.expectedLines.end(),
                                   {"MirquetAddedByTheirs=1", "[MirquetOurs]", "Ours=1"});
        break;
    }
    if (!edits.theirs.lines.empty() && edits.theirs.lines.back().unended) {
        edits.theirs.lines.back().unended = false;
    }
    edits.theirs.lines.push_back(edits.theirs.line("[MirquetTheirs]"));
    edits.theirs.lines.push_back(edits.theirs.line("Theirs=1"));
    edits.expectedLines.insert(edits.expectedLines.end(), {"[MirquetTheirs]", "Theirs=1"});
}

Edits EditBothSides(const std::string& bytes) {
    const EditableFile base = EditableFile::Of(bytes);
    Edits edits{base, base, std::nullopt, {}, {}};
    EditMenu(edits, base);
    EditSettings(edits, base);
    return edits;
}

class MergeOfSamples : public ::testing::TestWithParam<SampleFile> {
  protected:
    void SetUp() override {
        if (GetParam().path.empty()) {
            GTEST_SKIP() << "The folder of real users' files (../shared/corpus/real) is not at "
                            "hand.";
        }
        base = testing::ReadBytes(GetParam().path);
    }
    std::string base;
};

TEST_P(MergeOfSamples, ASideThatChangedNothingGivesTheOtherByteForByte) {
    const Edits edits = EditBothSides(base);
    const std::string ours = edits.ours.bytes();
    const std::string theirs = edits.theirs.bytes();
    const auto merge = [](const std::string& b, const std::string& o, const std::string& t) {
        const MergeResult result = MergeFiles(b, o, t, {});
        EXPECT_FALSE(result.conflicted);
        return result.bytes;
    };
    EXPECT_EQ(merge(base, base, base), base);
    EXPECT_EQ(merge(base, ours, base), ours);
    EXPECT_EQ(merge(base, base, theirs), theirs);
    EXPECT_EQ(merge(base, ours, ours), ours);
}

TEST_P(MergeOfSamples, IndependentEditsMergeCleanlyWithEveryEditInTheResult) {
    const Edits edits = EditBothSides(base);
    const MergeResult result = MergeFiles(base, edits.ours.bytes(), edits.theirs.bytes(), {});
    EXPECT_FALSE(result.conflicted);
    const EditableFile merged = EditableFile::Of(result.bytes);
    EXPECT_EQ(merged.form, EditableFile::Of(base).form);
    for (const std::string& line : edits.expectedLines) {
        EXPECT_TRUE(std::any_of(merged.lines.begin(), merged.lines.end(),
                                [&line](const VersionLine& l) { return l.text == line; }))
            << "missing: " << line;
    }
    if (edits.menuName) {
        const auto sections = Sections(merged.lines);
        const auto range = std::find_if(sections.begin(), sections.end(),
                                        [&](const auto& s) { return s.name == *edits.menuName; });
        ASSERT_NE(range, sections.end());
        const auto menu = ReadMenu(merged.lines, *range);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->items, edits.expectedItems);
        for (std::size_t k = 0; k < menu->numbers.size(); ++k) {
            EXPECT_EQ(menu->numbers[k], static_cast<long long>(k + 1));
        }
        if (IsButtonBarMenu(*range, *menu)) {
            for (const std::string& fixed : menu->fixed) {
                if (IsButtonCountLine(fixed)) {
                    EXPECT_EQ(fixed.substr(fixed.find('=') + 1),
                              std::to_string(menu->items.size()));
                }
            }
        }
    }
    testing::TestSession t;
    if (!t.convert(Command::NumToSep, base).empty()) {
        EXPECT_FALSE(t.convert(Command::NumToSep, result.bytes).empty())
            << t.ui.messages.back().prompt;
    }
}

// A file renumbered is numbered as the file manager numbers it: renumbering it again changes
// nothing, byte for byte; so does renumbering a merge of menus that were numbered so.
TEST_P(MergeOfSamples, RenumberOfACorrectlyNumberedFileChangesNothing) {
    const Renumbered once = RenumberMenus(base);
    ASSERT_FALSE(once.markerLine);
    EXPECT_EQ(RenumberMenus(once.bytes).bytes, once.bytes);
    const Edits edits = EditBothSides(once.bytes);
    const MergeResult merged = MergeFiles(once.bytes, edits.ours.bytes(), edits.theirs.bytes(), {});
    ASSERT_FALSE(merged.conflicted);
    EXPECT_EQ(RenumberMenus(merged.bytes).bytes, merged.bytes);
}

INSTANTIATE_TEST_SUITE_P(Samples, MergeOfSamples, ::testing::ValuesIn(SampleFiles()),
                         testing::CaseName());

}  // namespace
}  // namespace mirquet
