#include "merge/ini_model.h"

#include "document/text.h"

namespace mirquet {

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
        if (IsItemLine(line) || fields.empty()) {
            fields.push_back({.key = UnitKey::Of(FieldKeyOf(line)), .lines = {&line, 1}});
        } else {
            fields.back().lines = Through(fields.back().lines.data(), &line);
        }
    }
    NumberOccurrences(fields, [](Unit& field) -> UnitKey& { return field.key; });
    return fields;
}

}  // namespace mirquet
