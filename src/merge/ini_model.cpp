#include "merge/ini_model.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "convert/menu_keys.h"
#include "document/menu_lines.h"
#include "document/text.h"
#include "merge/key_table.h"

namespace mirquet {
namespace {

bool IsHeader(std::string_view line) {
    return line.starts_with('[') && line.find(']') != std::string_view::npos;
}

std::string NameOf(std::string_view header) {
    return UpperCase(header.substr(1, header.find(']') - 1));
}

// The key of a command line (text before the first "=", after leading spaces), or nothing for
// a line that is no command.
std::optional<std::string_view> CommandKey(std::string_view line) {
    if (IsBlankOrCommentText(line)) {
        return std::nullopt;
    }
    const std::string_view text = TrimLeft(line);
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        return std::nullopt;
    }
    return text.substr(0, equals);
}

// The scanner's classification: the Directory Hotlist, the Start Menu, and a button bar that
// holds a button count are menu sections.
bool IsMenuSection(const std::string& name, std::span<const Line> body) {
    if (name == "DIRMENU" || name == "USER") {
        return true;
    }
    return IsButtonBarSection(name) && std::any_of(body.begin(), body.end(), [](const Line& line) {
               const auto key = CommandKey(line.text);
               return key && IsButtonCountKey(*key);
           });
}

// Adds the occurrence number to the key, so that repeated keys are told apart.
void AddOccurrence(std::string& key, std::size_t occurrence) {
    key += '\0';
    key += std::to_string(occurrence);
}

// Gives each unit's key its occurrence number among the units before it with the same key.
// The few fields of a menu item are counted by looking back; longer lists by a table.
template <typename Units, typename KeyOf>
void NumberOccurrences(Units& units, KeyOf keyOf) {
    constexpr std::size_t kFew = 16;
    std::vector<std::size_t> occurrences(units.size(), 1);
    if (units.size() <= kFew) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (keyOf(units[j]) == keyOf(units[i])) {
                    ++occurrences[i];
                }
            }
        }
    } else {
        KeyTable<std::size_t> seen(units.size());
        for (std::size_t i = 0; i < units.size(); ++i) {
            occurrences[i] = ++seen.at(keyOf(units[i]), 0);
        }
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        AddOccurrence(keyOf(units[i]), occurrences[i]);
    }
}

// A key as units are matched by: trimmed and upper-cased.
std::string MatchKey(std::string_view key) {
    return UpperCase(Trim(key));
}

std::string& KeyOfUnit(Unit& unit) {
    return unit.key;
}

void ParsePlainBody(SectionBody& section, std::span<Line> body) {
    Lines pending;  // blank and comment lines since the last setting
    for (Line& line : body) {
        if (IsBlankOrCommentText(line.text)) {
            pending.push_back(std::move(line));
            continue;
        }
        if (const auto key = CommandKey(line.text)) {
            Unit setting{.key = MatchKey(*key), .lines = std::move(pending)};
            setting.lines.push_back(std::move(line));
            section.settings.push_back(std::move(setting));
        } else {
            Lines& above =
                section.settings.empty() ? section.head.lines : section.settings.back().lines;
            MoveAppend(above, pending);
            above.push_back(std::move(line));
        }
        pending.clear();
    }
    section.tail = std::move(pending);
    NumberOccurrences(section.settings, KeyOfUnit);
}

bool IsSeparatorCaption(std::string_view caption) {
    caption = Trim(caption);
    return caption.find_first_not_of('-') == std::string_view::npos;
}

// The key of an item line: its key prefix, trimmed and upper-cased.
std::string FieldKeyOf(const Line& line) {
    return MatchKey(std::string_view(line.text).substr(0, line.numberAt));
}

bool IsItemLine(const Line& line) {
    return line.numberAt != std::string::npos;
}

// The content and the caption's place, by which items are matched.
void Describe(Item& item) {
    std::size_t size = 0;
    for (const Line& line : item.lines) {
        size += line.text.size() + 1;
    }
    item.content.reserve(size);
    for (std::size_t i = 0; i < item.lines.size(); ++i) {
        const Line& line = item.lines[i];
        item.content += line.text;
        item.content += '\r';
        if (!IsItemLine(line)) {
            continue;
        }
        ++item.fieldCount;
        if (item.captionLine == std::string::npos && FieldKeyOf(line) == "MENU") {
            item.captionLine = i;
            item.captionAt = line.text.find('=') + 1;
            item.separatorCaption = IsSeparatorCaption(item.caption());
        }
    }
}

// Where a line that does not classify goes: to the lines of the unit above it.
struct Above {
    enum class Kind { Head, Fixed, Field } kind = Kind::Head;
    std::size_t index = 0;

    Lines& lines(SectionBody& section) const {
        switch (kind) {
            case Kind::Fixed:
                return section.fixed[index].unit.lines;
            case Kind::Field:
                return section.items[index].lines;
            case Kind::Head:
                break;
        }
        return section.head.lines;
    }
};

// The item number of an item line, with its split, or nothing for a line that is no item line.
std::optional<std::pair<long long, MenuKeySplit>> ItemNumberOf(std::string_view text) {
    const auto split = SplitMenuKey(text);
    if (!split) {
        return std::nullopt;
    }
    const auto number =
        ParseItemNumber(text.substr(split->keyLength, split->equals - split->keyLength));
    if (!number) {
        return std::nullopt;
    }
    return std::pair{static_cast<long long>(*number), *split};
}

// The index of each item number's item, in the order of their first lines: a table for the
// small numbers that menus hold, a map for any others.
class ItemsByNumber {
  public:
    explicit ItemsByNumber(std::size_t lines) : small_(lines + 1, kNone) {}

    // The item of the number, or the next index when the number is new.
    std::pair<std::size_t, bool> findOrAdd(long long number, std::size_t next) {
        if (number >= 0 && static_cast<std::size_t>(number) < small_.size()) {
            std::size_t& at = small_[static_cast<std::size_t>(number)];
            const bool added = at == kNone;
            if (added) {
                at = next;
            }
            return {at, added};
        }
        const auto [found, added] = large_.try_emplace(number, next);
        return {found->second, added};
    }

  private:
    static constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::size_t> small_;
    std::map<long long, std::size_t> large_;
};

// The item line with its number taken out.
Line ItemLine(Line line, std::size_t keyLength, std::size_t equals) {
    line.text.erase(keyLength, equals - keyLength);
    line.numberAt = keyLength;
    return line;
}

void ParseMenuBody(const std::string& name, SectionBody& section, std::span<Line> body) {
    ItemsByNumber itemOfNumber(body.size());
    Above above;
    for (Line& line : body) {
        if (BelongsToNoItem(name, line.text)) {
            const char* key = IsRedirectLine(line.text) ? "REDIRECTSECTION" : "BUTTONCOUNT";
            Unit unit{.key = key, .lines = {}};
            unit.lines.push_back(std::move(line));
            section.fixed.push_back({std::move(unit), section.items.size()});
            above = {Above::Kind::Fixed, section.fixed.size() - 1};
            continue;
        }
        const auto numbered = ItemNumberOf(line.text);
        if (!numbered) {
            above.lines(section).push_back(std::move(line));
            continue;
        }
        const auto [number, split] = *numbered;
        const auto [index, added] = itemOfNumber.findOrAdd(number, section.items.size());
        if (added) {
            section.items.emplace_back().lines.reserve(4);  // the usual most
        }
        section.items[index].lines.push_back(
            ItemLine(std::move(line), split.keyLength, split.equals));
        above = {Above::Kind::Field, index};
    }
    NumberOccurrences(section.fixed, [](FixedLine& line) -> std::string& { return line.unit.key; });
    for (Item& item : section.items) {
        Describe(item);
    }
}

Section ReadSection(Lines block, std::size_t headerAt) {
    Section section;
    section.name = NameOf(block[headerAt].text);
    section.menu = IsMenuSection(section.name, std::span<const Line>(block).subspan(headerAt + 1));
    section.lines = std::move(block);
    section.headerAt = headerAt;
    return section;
}

}  // namespace

std::string_view Item::caption() const {
    if (captionLine == std::string::npos) {
        return {};
    }
    return std::string_view(lines[captionLine].text).substr(captionAt);
}

std::string Uncaptioned(const Item& item) {
    std::string text;
    text.reserve(item.content.size());
    for (std::size_t i = 0; i < item.lines.size(); ++i) {
        const std::string& line = item.lines[i].text;
        text.append(line, 0, i == item.captionLine ? item.captionAt : line.size());
        text += '\r';
    }
    return text;
}

std::vector<Unit> FieldsOf(const Item& item) {
    std::vector<Unit> fields;
    for (const Line& line : item.lines) {
        if (IsItemLine(line) || fields.empty()) {
            fields.push_back({.key = FieldKeyOf(line), .lines = {}});
        }
        fields.back().lines.push_back(line);
    }
    NumberOccurrences(fields, KeyOfUnit);
    return fields;
}

IniModel ParseIni(Lines lines) {
    std::vector<std::size_t> headers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsHeader(lines[i].text)) {
            headers.push_back(i);
        }
    }
    // Each block begins with the blank and comment lines directly above its header.
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < headers.size(); ++k) {
        std::size_t start = headers[k];
        const std::size_t floor = k == 0 ? 0 : headers[k - 1] + 1;
        while (start > floor && IsBlankOrCommentText(lines[start - 1].text)) {
            --start;
        }
        starts.push_back(start);
    }
    IniModel model;
    const std::size_t firstStart = starts.empty() ? lines.size() : starts.front();
    model.preamble.lines.assign(lines.begin(),
                                lines.begin() + static_cast<std::ptrdiff_t>(firstStart));
    model.sections.reserve(headers.size());
    for (std::size_t k = 0; k < headers.size(); ++k) {
        const std::size_t end = k + 1 < headers.size() ? starts[k + 1] : lines.size();
        Lines block(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(starts[k])),
                    std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(end)));
        Section section = ReadSection(std::move(block), headers[k] - starts[k]);
        section.key = section.name;
        model.sections.push_back(std::move(section));
    }
    NumberOccurrences(model.sections, [](Section& section) -> std::string& { return section.key; });
    return model;
}

SectionBody ParseBody(Section section) {
    SectionBody body;
    if (section.lines.empty()) {
        return body;  // the missing base of a section both sides added
    }
    const std::span<Line> lines(section.lines);
    const auto afterHeader = lines.begin() + static_cast<std::ptrdiff_t>(section.headerAt) + 1;
    body.head.lines.assign(std::make_move_iterator(lines.begin()),
                           std::make_move_iterator(afterHeader));
    if (section.menu) {
        ParseMenuBody(section.name, body, lines.subspan(section.headerAt + 1));
    } else {
        ParsePlainBody(body, lines.subspan(section.headerAt + 1));
    }
    return body;
}

Lines NumberedLines(const Lines& lines, long long number) {
    const std::string digits = std::to_string(number);
    Lines numbered;
    numbered.reserve(lines.size());
    for (const Line& line : lines) {
        if (!IsItemLine(line)) {
            numbered.push_back(line);
            continue;
        }
        Line& with = numbered.emplace_back();
        with.text.reserve(line.text.size() + digits.size());
        with.text.append(line.text, 0, line.numberAt);
        with.text += digits;
        with.text.append(line.text, line.numberAt);
        with.loneCr = line.loneCr;
        with.unended = line.unended;
    }
    return numbered;
}

}  // namespace mirquet
