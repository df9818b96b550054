#include "merge/renumber.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "document/conflict_markers.h"
#include "document/menu_lines.h"
#include "document/text.h"
#include "merge/ini_parser.h"
#include "platform/text/file_forms.h"

namespace mirquet {
namespace {

// The number written at the line's marked place, or -1 when it is no number. The place is
// narrowed to the digits, so that the spaces around them stay when the number is written anew.
long long WrittenNumber(VersionLine& line) {
    const std::string_view place = line.text.substr(line.numberAt, line.numberLength);
    const std::size_t first = std::min(place.find_first_not_of(' '), place.size());
    long long number = -1;
    const auto [end, error] =
        std::from_chars(place.data() + first, place.data() + place.size(), number);
    const std::string_view rest(end, static_cast<std::size_t>(place.data() + place.size() - end));
    if (error != std::errc() || rest.find_first_not_of(' ') != std::string_view::npos) {
        return -1;
    }
    line.numberAt += first;
    line.numberLength = static_cast<std::uint32_t>(end - (place.data() + first));
    return number;
}

// Gives the line the number unless it is written with it already; true when it changed.
bool Renumber(VersionLine& line, long long number) {
    if (WrittenNumber(line) == number) {
        return false;
    }
    line.newNumber = number;
    return true;
}

// Numbers the menu's items in the order of their first lines and sets its button count; true
// when a line changed. An item is every line of one written number, wherever its lines stand, as
// the file manager reads them; a field that its item holds already begins the next item, as where
// a user kept both versions of an item from a conflict, and the lines of that number after it
// belong to the new item.
bool RenumberMenu(const Section& section) {
    ParseBody(section);  // marks the place of each number in the section's lines
    std::vector<VersionLine*> counts;
    std::map<long long, long long> newNumberOf;         // by the number as written
    std::map<long long, std::set<std::string>> fields;  // of each new item, upper-cased
    long long current = 0;                              // the last new number given
    bool changed = false;
    for (VersionLine& line : section.lines.subspan(section.headerAt + 1)) {
        if (line.numberAt == std::string::npos) {
            continue;
        }
        if (BelongsToNoItem(section.name, line.text)) {
            counts.push_back(&line);
            continue;
        }
        const std::string field = UpperCase(FieldKeyOf(line));
        const long long written = WrittenNumber(line);
        auto found = newNumberOf.find(written);
        if (found == newNumberOf.end() || fields[found->second].contains(field)) {
            found = newNumberOf.insert_or_assign(written, ++current).first;
        }
        fields[found->second].insert(field);
        changed = Renumber(line, found->second) || changed;
    }
    for (VersionLine* count : counts) {
        changed = Renumber(*count, current) || changed;
    }
    return changed;
}

}  // namespace

Renumbered RenumberMenus(std::string_view bytes) {
    const DecodedFile file = DecodeFile(std::string(bytes));
    VersionLines lines = SplitLines(file.text, file.form.lineEnd);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsConflictMarkerLine(lines[i].text)) {
            return {{}, i + 1};
        }
    }
    const IniModel model = ParseIni(std::move(lines));
    bool changed = false;
    for (const Section& section : model.sections) {
        if (section.menu) {
            changed = RenumberMenu(section) || changed;
        }
    }
    if (!changed) {
        return {std::string(bytes), std::nullopt};
    }
    const std::string text = JoinLines(model.lines, file.form.lineEnd);
    return {file.form.encoding == Encoding::Plain ? text : EncodeFile(text, file.form.encoding),
            std::nullopt};
}

}  // namespace mirquet
