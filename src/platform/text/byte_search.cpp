#include "platform/text/byte_search.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirquet {
namespace {

bool InRange(char c, char low, char high) {
    return static_cast<unsigned char>(c - low) <= static_cast<unsigned char>(high - low);
}

// Whether a run of the length starts at the place.
bool RunAt(std::string_view text, std::size_t at, char low, char high, std::size_t length) {
    const std::string_view run = text.substr(at, length);
    return run.size() == length && InRange(run[0], low, high) &&
           run.find_first_not_of(run[0]) == std::string_view::npos;
}

}  // namespace

bool HoldsByteRun(std::string_view text, char low, char high, std::size_t length) {
    std::size_t block = 0;
#if defined(__SSE2__)
    // Every run starts with two equal bytes side by side: 16 places are looked at together for
    // such a pair of bytes in the range, and only a pair is looked at closer.
    constexpr std::size_t kBlock = 16;
    const __m128i lowest = _mm_set1_epi8(low);
    const __m128i span = _mm_set1_epi8(static_cast<char>(high - low));
    for (; block + kBlock < text.size(); block += kBlock) {
        const char* const bytes = text.data() + block;
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 1));
        const __m128i above = _mm_sub_epi8(here, lowest);
        const __m128i inRange = _mm_cmpeq_epi8(_mm_min_epu8(above, span), above);
        auto pairs = static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, next), inRange)));
        for (; pairs != 0; pairs &= pairs - 1) {
            if (RunAt(text, block + static_cast<std::size_t>(std::countr_zero(pairs)), low, high,
                      length)) {
                return true;
            }
        }
    }
#endif
    for (; block < text.size(); ++block) {
        if (RunAt(text, block, low, high, length)) {
            return true;
        }
    }
    return false;
}

}  // namespace mirquet
