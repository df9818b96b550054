// Searches for bytes tuned to settings files: hundreds of kilobytes, an "=" on nearly every
// line, and runs of one byte repeated almost nowhere.
#pragma once

#include <cstddef>
#include <string_view>

namespace mirquet {

// Whether the text holds `length` (two or more) copies of one byte in a row, for a byte from
// `low` to `high`.
bool HoldsByteRun(std::string_view text, char low, char high, std::size_t length);

}  // namespace mirquet
