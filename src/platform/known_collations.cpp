#include "platform/known_collations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/icu_collator.h"
// kAsciiTables: the distinct tables, the ranks of the 128 ASCII characters each; kLocaleTables:
// each locale name and its table's index, in the names' byte order.
#include "known_collation_data.h"

namespace mirquet {

std::optional<AsciiCollationTable> KnownAsciiTable(std::string_view localeName) {
    const auto* const end = std::end(kLocaleTables);
    const auto* const found = std::lower_bound(
        std::begin(kLocaleTables), end, localeName,
        [](const auto& known, std::string_view name) { return known.first < name; });
    if (found == end || found->first != localeName) {
        return std::nullopt;
    }
    const auto& ascii = kAsciiTables[found->second];
    std::array<std::uint8_t, 256> ranks{};
    std::copy(ascii.begin(), ascii.end(), ranks.begin());
    return AsciiCollationTable::FromRanks(ranks);
}

std::unique_ptr<Collator> MakeCollator(const std::string& localeName) {
    return std::make_unique<IcuCollator>(localeName, KnownAsciiTable(localeName));
}

}  // namespace mirquet
