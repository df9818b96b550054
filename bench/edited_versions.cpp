/*
 * Builds a base text and two edited copies by parsing one generated file into sections, changing
 * the parsed form and writing it back. Menu numbers exist only in the text: Parse turns them into
 * list positions and Write derives them again, so an edit does no renumbering itself. The base
 * takes the same way through Parse and Write, so the copies differ from it by their edits alone.
 * Fixed seeds repeat the same edits in each run.
 */
#include "edited_versions.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

#include "realistic_ini.h"

namespace mirquet::bench {
namespace {

// One menu item: its fields (menu, cmd, param, path) with their values, in that order.
using Item = std::vector<std::pair<std::string, std::string>>;

struct Section {
    std::string header;
    bool menu = false;
    std::vector<std::string> lines;  // a plain section's lines
    std::vector<Item> items;         // a menu's items, numbered 1, 2, 3 ... when written
};

constexpr std::string_view kFields[] = {"menu", "cmd", "param", "path"};

// The text must have CR LF after every line, the last included, as RealisticIni writes it, because
// the next line is taken to start two bytes after the end found.
std::vector<Section> Parse(const std::string& text) {
    std::vector<Section> sections(1);  // the lines before the first header
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.starts_with('[')) {
            sections.push_back({line, line == "[DirMenu]" || line == "[user]", {}, {}});
            continue;
        }
        Section& section = sections.back();
        const std::size_t digits = line.find_first_of("0123456789");
        const std::size_t equals = line.find('=');
        // A line without a number before its equals sign, such as a comment, stays a plain line
        // even in a menu, and Write puts it before the items.
        if (!section.menu || digits == std::string::npos || equals == std::string::npos ||
            digits > equals) {
            section.lines.push_back(line);
            continue;
        }
        // The piece can run past the equals sign, but stoi stops there: menu12=ab has digits 4 and
        // equals 6, so the piece is 12=ab and the number 12. Numbers must start at 1, as item 1 is
        // kept at index 0.
        const auto number = static_cast<std::size_t>(std::stoi(line.substr(digits, equals)));
        // Items arrive shuffled, so the list grows to the highest number seen and a lower one must
        // not shrink it.
        section.items.resize(std::max(section.items.size(), number));
        section.items[number - 1].emplace_back(line.substr(0, digits), line.substr(equals + 1));
    }
    for (Section& section : sections) {
        for (Item& item : section.items) {
            std::sort(item.begin(), item.end(), [](const auto& a, const auto& b) {
                return std::find(std::begin(kFields), std::end(kFields), a.first) <
                       std::find(std::begin(kFields), std::end(kFields), b.first);
            });
        }
    }
    return sections;
}

// The file as the file manager writes it: each menu's items in number order.
std::string Write(const std::vector<Section>& sections) {
    std::string text;
    for (const Section& section : sections) {
        if (!section.header.empty()) {
            text += section.header + "\r\n";
        }
        for (const std::string& line : section.lines) {
            text += line + "\r\n";
        }
        for (std::size_t i = 0; i < section.items.size(); ++i) {
            for (const auto& [field, value] : section.items[i]) {
                text += field + std::to_string(i + 1) + "=" + value + "\r\n";
            }
        }
    }
    return text;
}

class Editor {
  public:
    Editor(std::vector<Section> sections, unsigned seed, std::string side)
        : sections_(std::move(sections)), random_(seed), side_(std::move(side)) {}

    std::string edited(int edits) && {
        for (int i = 0; i < edits; ++i) {
            // Of the ten kinds, 0 to 3 edit a menu, 4 to 6 change a setting and 7 to 9 add one.
            const int kind = pick(10);
            kind < 4 ? editMenu() : editSetting(kind < 7);
        }
        return Write(sections_);
    }

  private:
    int pick(std::size_t count) {
        // A count of 0 gives 0 instead of a division by zero, so a caller with an empty list must
        // still check the index.
        return static_cast<int>(random_() % std::max<std::size_t>(count, 1));
    }
    std::size_t at(std::size_t count) { return static_cast<std::size_t>(pick(count)); }
    // The side's name with a running count, ours0 then ours1, keeps the two sides from making up
    // equal text.
    std::string fresh() { return side_ + std::to_string(made_++); }

    // Draws until a section fits, so the file must have both a menu and a plain section with a
    // header for the loop to end.
    Section& sectionWhere(bool menu) {
        for (;;) {
            Section& section = sections_[at(sections_.size())];
            if (section.menu == menu && !section.header.empty()) {
                return section;
            }
        }
    }

    // Inserts, deletes or moves one item; the numbers after it change when the file is written.
    void editMenu() {
        std::vector<Item>& items = sectionWhere(true).items;
        const int kind = pick(10);
        if (kind < 3 || items.size() < 2) {
            const std::string name = fresh();
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(at(items.size() + 1)),
                         Item{{"menu", "New " + name}, {"cmd", "cd D:\\" + name}});
        } else if (kind < 6) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(at(items.size())));
        } else {
            const auto from = static_cast<std::ptrdiff_t>(at(items.size()));
            Item moved = items[static_cast<std::size_t>(from)];
            // The new place is drawn after the removal, from the shorter list, so it is in range
            // and may be the old one.
            items.erase(items.begin() + from);
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(at(items.size() + 1)),
                         std::move(moved));
        }
    }

    // Changes the value of one setting, or adds a setting.
    void editSetting(bool change) {
        std::vector<std::string>& lines = sectionWhere(false).lines;
        const std::size_t line = at(lines.size());
        // A comment line or an empty section has no value to change; a setting is added instead.
        if (change && line < lines.size() && lines[line].find('=') != std::string::npos) {
            lines[line] = lines[line].substr(0, lines[line].find('=') + 1) + fresh();
        } else {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line),
                         "Added" + fresh() + "=" + fresh());
        }
    }

    std::vector<Section> sections_;
    std::mt19937 random_;
    std::string side_;
    int made_ = 0;
};

}  // namespace

EditedVersions MakeEditedVersions(int lines, int editsPerSide) {
    const std::vector<Section> base = Parse(RealisticIni(lines));
    return {Write(base), Editor(base, 1, "ours").edited(editsPerSide),
            Editor(base, 2, "theirs").edited(editsPerSide)};
}

}  // namespace mirquet::bench
