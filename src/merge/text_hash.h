// The hash of a text for the merge's tables, which hash every line, key and item of the changed
// sections: eight bytes at a time in two lanes, the last bytes read as words that may overlap,
// so that the many short texts of a file cost a few multiplications each. Only a table reads
// the hashes; equal texts have equal hashes within one run of the program.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace mirquet {
namespace text_hash {

inline std::uint64_t Load8(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline std::uint64_t Load4(const char* bytes) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline std::uint64_t Rotated(std::uint64_t bits, int by) {
    return (bits << by) | (bits >> (64 - by));
}

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;

// One word taken into a lane, as xxHash64 takes it.
inline std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return Rotated(lane + word * kPrime2, 31) * kPrime1;
}

// Every bit of the result depends on every bit of the lanes, MurmurHash3's last steps.
inline std::uint64_t Finished(std::uint64_t bits) {
    bits ^= bits >> 33U;
    bits *= 0xFF51AFD7ED558CCDULL;
    bits ^= bits >> 33U;
    bits *= 0xC4CEB9FE1A85EC53ULL;
    bits ^= bits >> 33U;
    return bits;
}

// The hash of the text whose words are each first changed by word(): the same for texts whose
// changed words are the same.
template <typename Word>
std::uint64_t HashOf(std::string_view text, Word word) {
    const char* bytes = text.data();
    std::size_t left = text.size();
    std::uint64_t first = kPrime1 ^ left;
    std::uint64_t second = kPrime2;
    for (; left > 16; bytes += 16, left -= 16) {
        first = Round(first, word(Load8(bytes)));
        second = Round(second, word(Load8(bytes + 8)));
    }
    // The last 1 to 16 bytes.
    if (left > 8) {
        first = Round(first, word(Load8(bytes)));
        second = Round(second, word(Load8(bytes + left - 8)));
    } else if (left >= 4) {
        first = Round(first, word((Load4(bytes) << 32U) | Load4(bytes + left - 4)));
    } else if (left > 0) {
        const auto byte = [bytes](std::size_t i) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i]));
        };
        first = Round(first, word((byte(0) << 16U) | (byte(left / 2) << 8U) | byte(left - 1)));
    }
    return Finished(first ^ Rotated(second, 27));
}

// The word with each of its bytes a to z changed to A to Z, all eight at once: a byte below
// 0x80 is a lower-case letter when adding 0x1F carries it to 0x80 and adding 0x05 does not.
inline std::uint64_t UpperCaseWord(std::uint64_t word) {
    constexpr std::uint64_t kEach = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const std::uint64_t low = word & ~kHigh;
    const std::uint64_t fromA = low + kEach * (0x80 - 'a');
    const std::uint64_t pastZ = low + kEach * (0x80 - 'z' - 1);
    const std::uint64_t lowerCase = fromA & ~pastZ & ~word & kHigh;
    return word ^ (lowerCase >> 2U);  // 0x80 >> 2 is the 0x20 between the cases
}

}  // namespace text_hash

// The hash of the text's bytes; 0 for the empty text, which needs no hashing.
inline std::uint64_t HashOfText(std::string_view text) {
    return text.empty() ? 0 : text_hash::HashOf(text, [](std::uint64_t word) { return word; });
}

// The hash of the text with a to z upper-cased: the same for names alike in any letter case.
inline std::uint64_t HashOfName(std::string_view name) {
    return text_hash::HashOf(name, text_hash::UpperCaseWord);
}

}  // namespace mirquet
