#include "merge/ini_parser.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "convert/menu_keys.h"
#include "document/menu_lines.h"
#include "document/text.h"
#include "merge/volatile_sections.h"

namespace mirquet {
namespace {

// The section's name in its header: the text between "[" and the first "]".
std::string_view HeaderName(std::string_view header) {
    return header.substr(1, header.find(']') - 1);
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
bool IsMenuSection(const std::string& name, std::span<const VersionLine> body) {
    if (name == "DIRMENU" || name == "USER") {
        return true;
    }
    return IsButtonBarSection(name) &&
           std::any_of(body.begin(), body.end(), [](const VersionLine& line) {
               const auto key = CommandKey(line.text);
               return key && IsButtonCountKey(*key);
           });
}

UnitKey& KeyOfUnit(Unit& unit) {
    return unit.key;
}

void ParsePlainBody(SectionBody& section, std::span<const VersionLine> body) {
    section.settings.reserve(body.size());
    const VersionLine* pending = nullptr;  // the first blank or comment line since the last setting
    for (const VersionLine& line : body) {
        if (IsBlankOrCommentText(line.text)) {
            pending = pending != nullptr ? pending : &line;
            continue;
        }
        if (const auto key = CommandKey(line.text)) {
            const VersionLine* first = pending != nullptr ? pending : &line;
            section.settings.push_back(
                {.key = UnitKey::Of(Trim(*key)), .lines = Through(first, &line)});
        } else {
            // It joins the unit above it, with the blank and comment lines between.
            std::span<const VersionLine>& above =
                section.settings.empty() ? section.head : section.settings.back().lines;
            above = Through(above.data(), &line);
        }
        pending = nullptr;
    }
    if (pending != nullptr) {
        section.tail = Through(pending, &body.back());
    }
    NumberOccurrences(section.settings, KeyOfUnit);
}

bool IsSeparatorCaption(std::string_view caption) {
    caption = Trim(caption);
    return caption.find_first_not_of('-') == std::string_view::npos;
}

// True for an item line whose key is "menu", in any letter case: the line of the caption.
bool IsCaptionLine(const VersionLine& line) {
    return SameName(FieldKeyOf(line), "MENU");
}

// The length of the line's text without its item number.
std::size_t LengthWithoutNumber(const VersionLine& line) {
    return IsItemLine(line) ? line.text.size() - line.numberLength : line.text.size();
}

// Writes the item's content at out, which it moves past it: its lines without their item
// numbers, each ended by a CR. And finds the caption's place, by which items are matched too.
void Describe(Item& item, char*& out) {
    for (std::size_t i = 0; i < item.lines.size(); ++i) {
        const VersionLine& line = item.lines[i];
        const std::string_view before = line.beforeNumber();
        const std::string_view after = line.afterNumber();
        out = std::copy(before.begin(), before.end(), out);
        out = std::copy(after.begin(), after.end(), out);
        *out++ = '\r';
        if (!IsItemLine(line)) {
            continue;
        }
        ++item.fieldCount;
        if (item.captionLine == std::string::npos && IsCaptionLine(line)) {
            item.captionLine = i;
            item.caption = HashedText(line.text.substr(line.text.find('=') + 1));
            item.separatorCaption = IsSeparatorCaption(item.caption.text);
        }
    }
}

// Where a line that does not classify goes: to the unit above it.
struct Above {
    enum class Kind { Head, Fixed, Item } kind = Kind::Head;
    std::size_t index = 0;
};

// The item of a line that belongs to no item.
constexpr std::size_t kNoItem = SIZE_MAX;

// Marks a line that is no item line, in place of an item number.
constexpr long long kNoItemNumber = INT64_MIN;

// The item number of an item line whose key splits so, or kNoItemNumber.
long long ItemNumberOf(std::string_view text, const std::optional<MenuKeySplit>& split) {
    if (!split) {
        return kNoItemNumber;
    }
    const auto number =
        ParseItemNumber(text.substr(split->keyLength, split->equals - split->keyLength));
    return number ? *number : kNoItemNumber;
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

// Marks the place of the item line's number.
void MarkItemNumber(VersionLine& line, const MenuKeySplit& split) {
    line.numberAt = split.keyLength;
    line.numberLength = static_cast<std::uint32_t>(split.equals - split.keyLength);
}

// A button bar's button count line, its value marked as the number that it is written with:
// the merge gives it the number of buttons, and the versions' counts never conflict.
void MarkButtonCount(VersionLine& line) {
    line.numberAt = line.text.find('=') + 1;
    line.numberLength = static_cast<std::uint32_t>(line.text.size() - line.numberAt);
}

// True when each item's lines stand together in the body, the items in their order: they can
// view the body's lines as they are.
bool ItemsStandTogether(const std::vector<std::size_t>& itemOf) {
    std::size_t next = 0;  // the item that a line may begin
    for (std::size_t i = 0; i < itemOf.size(); ++i) {
        const std::size_t item = itemOf[i];
        if (item == next) {
            ++next;
        } else if (item != kNoItem && (i == 0 || itemOf[i - 1] != item)) {
            return false;
        }
    }
    return true;
}

// Gives each item its lines: the body's own where each item's lines stand together, else laid
// out item by item in the section's item lines. itemOf holds each body line's item, or kNoItem.
void GiveItemsTheirLines(SectionBody& section, std::span<const VersionLine> body,
                         const std::vector<std::size_t>& itemOf, std::size_t itemCount) {
    section.items.resize(itemCount);
    if (ItemsStandTogether(itemOf)) {
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (itemOf[i] != kNoItem) {
                std::span<const VersionLine>& lines = section.items[itemOf[i]].lines;
                lines = lines.empty() ? body.subspan(i, 1) : Through(lines.data(), &body[i]);
            }
        }
        return;
    }
    std::vector<std::size_t> counts(itemCount, 0);
    for (const std::size_t t : itemOf) {
        if (t != kNoItem) {
            ++counts[t];
        }
    }
    std::vector<std::size_t> next(itemCount, 0);  // where each item's next line goes
    for (std::size_t t = 1; t < itemCount; ++t) {
        next[t] = next[t - 1] + counts[t - 1];
    }
    section.itemLines.resize(itemCount == 0 ? 0 : next.back() + counts.back());
    for (std::size_t t = 0; t < itemCount; ++t) {
        section.items[t].lines =
            std::span<const VersionLine>(section.itemLines).subspan(next[t], counts[t]);
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (itemOf[i] != kNoItem) {
            section.itemLines[next[itemOf[i]]++] = body[i];
        }
    }
}

// Lays out the items' lines and describes the items, their contents in the section's contents.
void LayOutItems(SectionBody& section, std::span<const VersionLine> body,
                 const std::vector<std::size_t>& itemOf, std::size_t itemCount) {
    GiveItemsTheirLines(section, body, itemOf, itemCount);
    std::size_t contentSize = 0;
    for (const Item& item : section.items) {
        for (const VersionLine& line : item.lines) {
            contentSize += LengthWithoutNumber(line) + 1;
        }
    }
    // The contents have their size from the start and stay where they are: the items can view
    // them.
    section.contents.resize(contentSize);
    char* out = section.contents.data();
    for (Item& item : section.items) {
        const char* const begin = out;
        Describe(item, out);
        item.content = HashedText(std::string_view(begin, static_cast<std::size_t>(out - begin)));
    }
}

void ParseMenuBody(const std::string& name, SectionBody& section, std::span<VersionLine> body) {
    ItemsByNumber itemOfNumber(body.size());
    std::vector<std::size_t> itemOf(body.size(), kNoItem);
    std::size_t itemCount = 0;
    Above above;
    for (std::size_t i = 0; i < body.size(); ++i) {
        VersionLine& line = body[i];
        if (BelongsToNoItem(name, line.text)) {
            const bool redirect = IsRedirectLine(line.text);
            if (!redirect) {
                MarkButtonCount(line);
            }
            const Unit unit{.key = UnitKey::Of(redirect ? "REDIRECTSECTION" : "BUTTONCOUNT"),
                            .lines = {&line, 1}};
            section.fixed.push_back({unit, itemCount});
            above = {Above::Kind::Fixed, section.fixed.size() - 1};
            continue;
        }
        const auto split = SplitMenuKey(line.text);
        const long long number = ItemNumberOf(line.text, split);
        if (number != kNoItemNumber) {
            MarkItemNumber(line, *split);
            const auto [index, added] = itemOfNumber.findOrAdd(number, itemCount);
            itemCount += added ? 1 : 0;
            itemOf[i] = index;
            above = {Above::Kind::Item, index};
            continue;
        }
        switch (above.kind) {
            case Above::Kind::Item:
                itemOf[i] = above.index;
                break;
            case Above::Kind::Fixed: {
                std::span<const VersionLine>& lines = section.fixed[above.index].unit.lines;
                lines = Through(lines.data(), &line);
                break;
            }
            case Above::Kind::Head:
                section.head = Through(section.head.data(), &line);
                break;
        }
    }
    NumberOccurrences(section.fixed, [](FixedLine& line) -> UnitKey& { return line.unit.key; });
    LayOutItems(section, body, itemOf, itemCount);
}

// The number that begins a numbered list's key and its length in the key, or nothing for a key
// that is not a number, alone or followed by "_".
std::optional<std::pair<long long, std::size_t>> ListNumberOf(std::string_view key) {
    const std::size_t digits = std::min(key.find_first_not_of("0123456789"), key.size());
    if (digits == 0 || digits > 9 || (digits < key.size() && key[digits] != '_')) {
        return std::nullopt;
    }
    return std::pair(std::stoll(std::string(key.substr(0, digits))), digits);
}

// The first number of a numbered list, or nothing for a body that is none: every setting's key
// numbered, the numbers counting up without a gap from 0 or 1.
std::optional<long long> NumberedListStart(std::span<const VersionLine> body) {
    std::vector<long long> numbers;
    for (const VersionLine& line : body) {
        if (IsBlankOrCommentText(line.text)) {
            continue;
        }
        const auto key = CommandKey(line.text);
        const auto number = key ? ListNumberOf(*key) : std::nullopt;
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(number->first);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.empty() || numbers.front() > 1 ||
        numbers.back() - numbers.front() + 1 != static_cast<long long>(numbers.size())) {
        return std::nullopt;
    }
    return numbers.front();
}

// A numbered list's body: each number's lines an item, the blank and comment lines with the
// line above them.
void ParseListBody(SectionBody& section, std::span<VersionLine> body) {
    ItemsByNumber itemOfNumber(body.size());
    std::vector<std::size_t> itemOf(body.size(), kNoItem);
    std::size_t itemCount = 0;
    std::size_t above = kNoItem;
    for (std::size_t i = 0; i < body.size(); ++i) {
        VersionLine& line = body[i];
        const auto key = IsBlankOrCommentText(line.text) ? std::nullopt : CommandKey(line.text);
        const auto number = key ? ListNumberOf(*key) : std::nullopt;
        if (number) {
            line.numberAt = static_cast<std::size_t>(key->data() - line.text.data());
            line.numberLength = static_cast<std::uint32_t>(number->second);
            const auto [index, added] = itemOfNumber.findOrAdd(number->first, itemCount);
            itemCount += added ? 1 : 0;
            above = index;
        }
        if (above == kNoItem) {
            section.head = Through(section.head.data(), &line);
        } else {
            itemOf[i] = above;
        }
    }
    LayOutItems(section, body, itemOf, itemCount);
}

Section ReadSection(std::span<VersionLine> block, std::size_t headerAt) {
    Section section;
    const std::string_view name = HeaderName(block[headerAt].text);
    section.key = UnitKey::Of(name);
    section.name = UpperCase(name);
    section.menu = IsMenuSection(section.name, block.subspan(headerAt + 1));
    if (!section.menu && !IsVolatileSection(section.name)) {
        const auto first = NumberedListStart(block.subspan(headerAt + 1));
        section.list = first.has_value();
        section.firstNumber = first.value_or(1);
    }
    section.lines = block;
    section.headerAt = headerAt;
    return section;
}

}  // namespace

IniModel ParseIni(VersionLines fileLines) {
    IniModel model;
    model.lines = std::move(fileLines);
    const std::span<VersionLine> lines(model.lines);
    std::vector<std::size_t> headers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsSectionHeader(lines[i].text)) {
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
    model.preamble = lines.first(starts.empty() ? lines.size() : starts.front());
    model.sections.reserve(headers.size());
    for (std::size_t k = 0; k < headers.size(); ++k) {
        const std::size_t end = k + 1 < headers.size() ? starts[k + 1] : lines.size();
        model.sections.push_back(
            ReadSection(lines.subspan(starts[k], end - starts[k]), headers[k] - starts[k]));
    }
    NumberOccurrences(model.sections, [](Section& section) -> UnitKey& { return section.key; });
    return model;
}

bool MarkNumberAgain(VersionLine& line) {
    // The first twelve characters of a button count line are the same ASCII in every form.
    if (IsButtonCountLine(line.text)) {
        MarkButtonCount(line);
        return true;
    }
    const auto split = SplitMenuKey(line.text);
    if (split) {
        MarkItemNumber(line, *split);
    }
    return split.has_value();
}

SectionBody ParseBody(const Section& section) {
    SectionBody body;
    if (section.lines.empty()) {
        return body;  // the missing base of a section both sides added
    }
    body.head = section.lines.first(section.headerAt + 1);
    const std::span<VersionLine> rest = section.lines.subspan(section.headerAt + 1);
    if (section.menu) {
        ParseMenuBody(section.name, body, rest);
        body.submenus = section.name == "DIRMENU" || section.name == "USER";
    } else if (section.list) {
        ParseListBody(body, rest);
        body.firstNumber = section.firstNumber;
    } else {
        ParsePlainBody(body, rest);
    }
    return body;
}

bool IsSectionHeader(std::string_view line) {
    return line.starts_with('[') && line.find(']') != std::string_view::npos;
}

}  // namespace mirquet
