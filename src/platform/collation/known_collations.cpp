#include "platform/collation/known_collations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/collation/icu_collator.h"
// kAsciiTables: the distinct tables, each byte's rank; kLocaleTables: each locale name and its
// table's index, in the names' byte order.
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
    return AsciiCollationTable::FromRanks(kAsciiTables[found->second]);
}

std::unique_ptr<Collator> MakeCollator(const std::string& localeName) {
    return std::make_unique<IcuCollator>(localeName, KnownAsciiTable(localeName));
}

}  // namespace mirquet
