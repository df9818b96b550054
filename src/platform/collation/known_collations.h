// The ASCII tables of the collations of the locales that ICU offers, made when the program is
// built, with the ICU it is built with and by the code that makes them at run time
// (write_known_collations.cpp): a run whose texts these tables order never loads ICU, whose
// loading costs more than a whole format of a large file.
#pragma once

#include <optional>
#include <string_view>

#include "platform/collation/ascii_collation_table.h"

namespace mirquet {

// The table that the collation of the locale gives (an empty name: the root order), as
// IcuCollator's asciiTable() makes it; nothing for a name that ICU does not offer.
std::optional<AsciiCollationTable> KnownAsciiTable(std::string_view localeName);

}  // namespace mirquet
