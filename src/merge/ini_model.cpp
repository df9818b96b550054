/*
 * Derives from a parsed section what its items are compared by: their fields, their content
 * without the caption and the nesting of submenus. The parser must have marked the item numbers
 * and captions first. Fields and captions come back as views of the section's lines, so they must
 * not outlive them.
 */
#include "merge/ini_model.h"

#include "document/text.h"

namespace mirquet {

// "menu12=Copy" gives "menu"; with nothing before the number the suffix counts, so "3_detect=x"
// gives "_detect".
std::string_view FieldKeyOf(const VersionLine& line) {
    const std::string_view before = Trim(line.beforeNumber());
    if (!before.empty() || !IsItemLine(line)) {
        return before;
    }
    const std::string_view after = line.afterNumber();
    return Trim(after.substr(0, after.find('=')));
}

bool IsItemLine(const VersionLine& line) {
    return line.numberAt != std::string::npos;
}

std::string Uncaptioned(const Item& item) {
    std::string text;
    text.reserve(item.content.text.size());
    for (std::size_t i = 0; i < item.lines.size(); ++i) {
        const VersionLine& line = item.lines[i];
        // The caption stands at the end of its line, after the number.
        std::string_view after = line.afterNumber();
        // An item without a caption has captionLine at npos, so nothing is cut.
        if (i == item.captionLine) {
            after.remove_suffix(item.caption.text.size());
        }
        text += line.beforeNumber();
        text += after;
        text += '\r';
    }
    return text;
}

std::vector<Unit> FieldsOf(const Item& item) {
    std::vector<Unit> fields;
    for (const VersionLine& line : item.lines) {
        // The first line opens a field even without a number, so that back() below has one.
        if (IsItemLine(line) || fields.empty()) {
            fields.push_back({.key = UnitKey::Of(FieldKeyOf(line)), .lines = {&line, 1}});
        } else {
            fields.back().lines = Through(fields.back().lines.data(), &line);
        }
    }
    NumberOccurrences(fields, [](Unit& field) -> UnitKey& { return field.key; });
    return fields;
}

Submenus SubmenusOf(const SectionBody& section) {
    Submenus submenus{std::vector<std::optional<std::size_t>>(section.items.size()),
                      std::vector<std::optional<std::size_t>>(section.items.size())};
    if (!section.submenus) {
        return submenus;
    }
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < section.items.size(); ++i) {
        const Item& item = section.items[i];
        const std::string_view caption = Trim(item.caption.text);
        // Closing comes before placing: "-A", "x", "--" give inside[1] = 0, ends[2] = 0 and no
        // inside[2].
        if (caption == "--" && !open.empty()) {
            submenus.ends[i] = open.back();
            open.pop_back();
        }
        if (!open.empty()) {
            submenus.inside[i] = open.back();
        }
        // Opening comes last, so that an opener never stands inside itself.
        if (!item.separatorCaption && caption.starts_with('-')) {
            open.push_back(i);
        }
    }
    return submenus;
}

// The caption keeps its leading "-".
std::string_view Submenus::CaptionOf(const SectionBody& section,
                                     std::optional<std::size_t> opener) {
    return opener ? Trim(section.items[*opener].caption.text) : std::string_view();
}

}  // namespace mirquet
