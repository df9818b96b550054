// Searches for bytes tuned to settings files: hundreds of kilobytes, an "=" on nearly every
// line, and runs of one byte repeated almost nowhere.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirquet {

// The place of the first copy of the byte in the text, or npos: string_view::find for the short
// key of a settings line, where the library's search costs more in setting up than in
// searching. The first 16 bytes are compared at once.
inline std::size_t FindByte(std::string_view text, char byte) {
#if defined(__SSE2__)
    constexpr std::size_t kBlock = 16;
    if (text.size() >= kBlock) {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
        const auto found = static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(head, _mm_set1_epi8(byte))));
        return found != 0 ? static_cast<std::size_t>(std::countr_zero(found))
                          : text.find(byte, kBlock);
    }
#endif
    return text.find(byte);
}

// Whether the text holds `length` (two or more) copies of one byte in a row, for a byte from
// `low` to `high`.
bool HoldsByteRun(std::string_view text, char low, char high, std::size_t length);

}  // namespace mirquet
