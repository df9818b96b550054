#include "merge/ini_model.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <utility>

#include "convert/menu_keys.h"
#include "document/menu_lines.h"
#include "document/text.h"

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

// Gives each key its occurrence number among the keys seen so far.
class Occurrences {
  public:
    std::string keyed(const std::string& key) { return KeyWithOccurrence(key, ++seen_[key]); }

  private:
    std::map<std::string, std::size_t> seen_;
};

void ParsePlainBody(SectionBody& section, std::span<const Line> body) {
    Occurrences occurrences;
    Lines pending;  // blank and comment lines since the last setting
    for (const Line& line : body) {
        if (IsBlankOrCommentText(line.text)) {
            pending.push_back(line);
            continue;
        }
        if (const auto key = CommandKey(line.text)) {
            Unit setting{.key = occurrences.keyed(UpperCase(Trim(*key))), .lines = pending};
            setting.lines.push_back(line);
            section.settings.push_back(std::move(setting));
        } else {
            Lines& above =
                section.settings.empty() ? section.head.lines : section.settings.back().lines;
            Append(above, pending);
            above.push_back(line);
        }
        pending.clear();
    }
    section.tail = std::move(pending);
}

std::string FieldKey(std::string_view prefix) {
    return UpperCase(Trim(prefix));
}

bool IsSeparatorCaption(std::string_view caption) {
    caption = Trim(caption);
    return caption.find_first_not_of('-') == std::string_view::npos;
}

// The content, caption and content apart from the caption, by which items are matched.
void Describe(Item& item) {
    bool captionFound = false;
    for (const Unit& field : item.fields) {
        const std::string joined = Joined(field.lines);
        item.content += joined + '\r';
        if (!captionFound && field.key == KeyWithOccurrence("MENU", 1)) {
            captionFound = true;
            const std::string& first = field.lines.front().text;
            const std::size_t valueAt = first.find('=') + 1;
            item.caption = first.substr(valueAt);
            item.separatorCaption = IsSeparatorCaption(item.caption);
            item.uncaptioned += first.substr(0, valueAt) + joined.substr(first.size());
        } else {
            item.uncaptioned += joined;
        }
        item.uncaptioned += '\r';
    }
}

// Where a line that does not classify goes: to the lines of the unit above it.
struct Above {
    enum class Kind { Head, Fixed, Field } kind = Kind::Head;
    std::size_t index = 0;
    std::size_t field = 0;

    Lines& lines(SectionBody& section) const {
        switch (kind) {
            case Kind::Fixed:
                return section.fixed[index].unit.lines;
            case Kind::Field:
                return section.items[index].fields[field].lines;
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

void ParseMenuBody(const std::string& name, SectionBody& section, std::span<const Line> body) {
    std::map<long long, std::size_t> itemOfNumber;
    std::vector<Occurrences> fieldOccurrences;
    Occurrences fixedOccurrences;
    Above above;
    for (const Line& line : body) {
        if (BelongsToNoItem(name, line.text)) {
            const std::string key = IsRedirectLine(line.text) ? "REDIRECTSECTION" : "BUTTONCOUNT";
            section.fixed.push_back(
                {{.key = fixedOccurrences.keyed(key), .lines = {line}}, section.items.size()});
            above = {Above::Kind::Fixed, section.fixed.size() - 1};
            continue;
        }
        const auto numbered = ItemNumberOf(line.text);
        if (!numbered) {
            above.lines(section).push_back(line);
            continue;
        }
        const auto [number, split] = *numbered;
        const auto [found, added] = itemOfNumber.try_emplace(number, section.items.size());
        if (added) {
            section.items.emplace_back();
            fieldOccurrences.emplace_back();
        }
        const std::string_view text = line.text;
        const std::string_view prefix = text.substr(0, split.keyLength);
        Line field = line;
        field.text = std::string(prefix) + std::string(text.substr(split.equals));
        Item& item = section.items[found->second];
        item.fields.push_back({.key = fieldOccurrences[found->second].keyed(FieldKey(prefix)),
                               .lines = {std::move(field)},
                               .numberAt = split.keyLength});
        above = {Above::Kind::Field, found->second, item.fields.size() - 1};
    }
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

std::string KeyWithOccurrence(const std::string& key, std::size_t occurrence) {
    return key + '\0' + std::to_string(occurrence);
}

std::string Joined(const Lines& lines) {
    std::string joined;
    for (const Line& line : lines) {
        if (!joined.empty()) {
            joined += '\r';
        }
        joined += line.text;
    }
    return joined;
}

bool HoldsSectionHeader(const Lines& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const Line& line) { return IsHeader(line.text); });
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
    Occurrences occurrences;
    for (std::size_t k = 0; k < headers.size(); ++k) {
        const std::size_t end = k + 1 < headers.size() ? starts[k + 1] : lines.size();
        Lines block(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(starts[k])),
                    std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(end)));
        Section section = ReadSection(std::move(block), headers[k] - starts[k]);
        section.key = occurrences.keyed(section.name);
        model.sections.push_back(std::move(section));
    }
    return model;
}

SectionBody ParseBody(const Section& section) {
    SectionBody body;
    if (section.lines.empty()) {
        return body;  // the missing base of a section both sides added
    }
    const std::span<const Line> lines(section.lines);
    body.head.lines.assign(lines.begin(),
                           lines.begin() + static_cast<std::ptrdiff_t>(section.headerAt) + 1);
    if (section.menu) {
        ParseMenuBody(section.name, body, lines.subspan(section.headerAt + 1));
    } else {
        ParsePlainBody(body, lines.subspan(section.headerAt + 1));
    }
    return body;
}

Lines NumberedLines(const Item& item, long long number) {
    Lines lines;
    for (const Unit& field : item.fields) {
        Lines numbered = field.lines;
        std::string& first = numbered.front().text;
        first.insert(field.numberAt, std::to_string(number));
        Append(lines, numbered);
    }
    return lines;
}

}  // namespace mirquet
