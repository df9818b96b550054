/*
 * Compares two states of one INI copy and puts the difference into words. ChangesInWords decodes
 * and parses both, pairs their sections by key and hands each pair to CountSection, which compares
 * menus and lists item by item and other sections setting by setting. Pairing follows one pattern
 * throughout: the old side goes into a map, each new entry takes its partner out, and what stays
 * behind was removed. The counts gather in one Tally, whose words are read last. The maps hold
 * pointers and views into the parsed copies and bodies, so these must outlive them.
 */
#include "merge/change_summary.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "document/text.h"
#include "merge/ini_parser.h"
#include "merge/volatile_sections.h"
#include "platform/text/file_forms.h"

namespace mirquet {
namespace {

// The values index kChangeWords and the counts of a Tally row, so the order here and there must
// stay the same.
enum class Change { Added, Changed, Removed };
constexpr std::array<std::string_view, 3> kChangeWords = {"added", "changed", "removed"};

// What one kind of thing is called, once and more than once.
struct Noun {
    // Also identifies the noun: Tally::count finds a row by this word alone, so two kinds of thing
    // must not share it.
    std::string_view one;
    std::string_view many;
};

constexpr Noun kSetting{"setting", "settings"};
constexpr Noun kSection{"section", "sections"};

// What the items of a menu section are, by its upper-cased name.
Noun ItemNoun(std::string_view name) {
    if (name == "DIRMENU") {
        return {"hotlist entry", "hotlist entries"};
    }
    if (name == "BUTTONBAR") {
        return {"button", "buttons"};
    }
    if (name == "USER") {
        return {"start menu entry", "start menu entries"};
    }
    return {"menu entry", "menu entries"};
}

// The counts, kept in the order in which each kind of thing was first counted.
class Tally {
  public:
    void count(const Noun& noun, Change change, std::size_t times = 1) {
        // Returns before a row is made, so that a count of nothing does not fix a noun's place in
        // the order.
        if (times == 0) {
            return;
        }
        auto found = std::find_if(rows_.begin(), rows_.end(),
                                  [&noun](const Row& row) { return row.noun.one == noun.one; });
        if (found == rows_.end()) {
            rows_.push_back({noun, {}});
            found = rows_.end() - 1;
        }
        found->counts[static_cast<std::size_t>(change)] += times;
    }

    // Leaves out zero counts; a row for buttons with the counts 2, 0 and 1 gives "2 buttons added,
    // 1 button removed". Empty when nothing was counted.
    std::string words() const {
        std::string text;
        for (const Row& row : rows_) {
            for (std::size_t c = 0; c < row.counts.size(); ++c) {
                if (row.counts[c] == 0) {
                    continue;
                }
                text += text.empty() ? "" : ", ";
                text += std::to_string(row.counts[c]) + " ";
                text += row.counts[c] == 1 ? row.noun.one : row.noun.many;
                text += " " + std::string(kChangeWords[c]);
            }
        }
        return text;
    }

  private:
    struct Row {
        Noun noun;
        std::array<std::size_t, 3> counts;
    };
    std::vector<Row> rows_;
};

// A copy's text, decoded, and its model, which views the text.
struct Read {
    DecodedFile file;
    IniModel model;
};

std::unique_ptr<Read> ReadCopy(std::string_view bytes) {
    // On the heap, and parsed only once the text is in its final place: moving a short string
    // moves its bytes, which would leave the model's views dangling.
    auto read = std::make_unique<Read>();
    read->file = DecodeFile(std::string(bytes));
    read->model = ParseIni(SplitLines(read->file.text, read->file.form.lineEnd));
    return read;
}

bool SameLines(std::span<const VersionLine> a, std::span<const VersionLine> b) {
    return std::ranges::equal(a, b);
}

// Settings added, changed and removed, by key.
void CountSettings(std::span<const Unit> before, std::span<const Unit> after, Tally& tally) {
    std::unordered_map<UnitKey, std::span<const VersionLine>, UnitKeyHash> old;
    for (const Unit& unit : before) {
        old.emplace(unit.key, unit.lines);
    }
    for (const Unit& unit : after) {
        const auto found = old.find(unit.key);
        if (found == old.end()) {
            tally.count(kSetting, Change::Added);
            continue;
        }
        if (!SameLines(found->second, unit.lines)) {
            tally.count(kSetting, Change::Changed);
        }
        // Taken out once matched, so that the keys still in the map at the end are the removed
        // ones.
        old.erase(found);
    }
    tally.count(kSetting, Change::Removed, old.size());
}

// Items added and removed by their content; an item whose content went and whose caption stayed
// was changed.
void CountItems(const Noun& noun, const SectionBody& before, const SectionBody& after,
                Tally& tally) {
    // A multimap, so that items with equal content pair off one by one: two before and one after
    // leave one over. Position plays no part, so an item that only moved is not counted.
    std::multimap<std::string_view, const Item*> old;
    for (const Item& item : before.items) {
        old.emplace(item.content.text, &item);
    }
    std::vector<const Item*> added;
    for (const Item& item : after.items) {
        const auto found = old.find(item.content.text);
        if (found == old.end()) {
            added.push_back(&item);
        } else {
            old.erase(found);
        }
    }
    std::multimap<std::string_view, const Item*> removedByCaption;
    for (const auto& [content, item] : old) {
        removedByCaption.emplace(item->caption.text, item);
    }
    // Each added item uses up one removed item of its caption. With two old items captioned "Edit"
    // gone and one new "Edit" added, this gives one changed and one removed.
    for (const Item* item : added) {
        // Items without a caption are never paired, as an empty caption would join unrelated ones;
        // they count as added and removed.
        const auto found = item->caption.text.empty() ? removedByCaption.end()
                                                      : removedByCaption.find(item->caption.text);
        if (found == removedByCaption.end()) {
            tally.count(noun, Change::Added);
        } else {
            tally.count(noun, Change::Changed);
            removedByCaption.erase(found);
        }
    }
    tally.count(noun, Change::Removed, removedByCaption.size());
}

// The settings of a menu section that are no part of an item: those between its header and its
// first item, and its lines with a meaning of their own (a redirect; a button count, which counts
// the buttons and so is compared without its count).
std::vector<Unit> SettingsOfMenu(const SectionBody& body, std::size_t headerAt) {
    std::vector<Unit> settings;
    for (const VersionLine& line : body.head.subspan(headerAt + 1)) {
        const std::string_view text = TrimLeft(line.text);
        const std::size_t equals = text.find('=');
        if (!IsBlankOrCommentText(text) && equals != std::string_view::npos) {
            // The unit views the line where it stands, so the result is valid only as long as the
            // body's lines are.
            settings.push_back({UnitKey::Of(text.substr(0, equals)), {&line, 1}});
        }
    }
    for (const FixedLine& fixed : body.fixed) {
        settings.push_back(fixed.unit);
    }
    // Runs after both loops, so that head lines and fixed lines are numbered as one sequence.
    NumberOccurrences(settings, [](Unit& unit) -> UnitKey& { return unit.key; });
    return settings;
}

void CountSection(const Section& before, const Section& after, Tally& tally) {
    if (SameLines(before.lines, after.lines)) {
        return;
    }
    const SectionBody old = ParseBody(before);
    const SectionBody now = ParseBody(after);
    // The kind of the section afterwards decides how both sides are compared and which noun is
    // used.
    if (after.menu || after.list) {
        CountItems(after.list ? Noun{"list entry", "list entries"} : ItemNoun(after.name), old, now,
                   tally);
        CountSettings(SettingsOfMenu(old, before.headerAt), SettingsOfMenu(now, after.headerAt),
                      tally);
    } else {
        CountSettings(old.settings, now.settings, tally);
    }
}

}  // namespace

std::string ChangesInWords(std::string_view before, std::string_view after, bool countVolatile) {
    if (before == after) {
        return "no change";
    }
    const auto old = ReadCopy(before);
    const auto now = ReadCopy(after);
    // Applied to both copies alike; filtering one side only would report volatile sections as
    // added or removed.
    const auto counted = [countVolatile](const Section& section) {
        return countVolatile || !IsVolatileSection(section.name);
    };
    std::unordered_map<UnitKey, const Section*, UnitKeyHash> oldSections;
    for (const Section& section : old->model.sections) {
        if (counted(section)) {
            oldSections.emplace(section.key, &section);
        }
    }
    Tally tally;
    for (const Section& section : now->model.sections) {
        if (!counted(section)) {
            continue;
        }
        const auto found = oldSections.find(section.key);
        if (found == oldSections.end()) {
            // A new section counts once as a whole; its settings and items are not counted as
            // well.
            tally.count(kSection, Change::Added);
            continue;
        }
        CountSection(*found->second, section, tally);
        oldSections.erase(found);
    }
    tally.count(kSection, Change::Removed, oldSections.size());
    const std::string words = tally.words();
    // The bytes differ but nothing was counted, as when sections only changed places or the change
    // lies in a volatile section left out.
    return words.empty() ? "no change to its settings or menus" : words;
}

}  // namespace mirquet
