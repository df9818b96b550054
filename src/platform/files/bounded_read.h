// Reading a whole file into memory without trusting its stated size: one buffer of exactly that
// size (so that a file read whole needs no second full-size buffer), and never more than the
// size limit and one byte, however large the file is or grows while it is read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/file_system.h"

namespace mirquet {

// Reads a file whose status gave statedSize. readSome(buffer, count) reads up to count bytes and
// gives how many (0 at the end), or nothing on a failure. The bytes, kFileSizeLimit + 1 of them
// when the file is larger; nothing when a read failed.
template <typename ReadSome>
std::optional<std::string> ReadBounded(std::uint64_t statedSize, ReadSome readSome) {
    constexpr std::size_t kMost = kFileSizeLimit + 1;
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(statedSize, kMost)), '\0');
    std::size_t filled = 0;
    while (filled < kMost) {
        if (filled == bytes.size()) {
            // At the stated end: a small probe tells whether the file grew meanwhile.
            char probe[4096];
            const auto got = readSome(probe, std::min(sizeof probe, kMost - filled));
            if (!got || *got == 0) {
                return got ? std::optional(std::move(bytes)) : std::nullopt;
            }
            bytes.append(probe, *got);
            filled += *got;
            continue;
        }
        const auto got = readSome(bytes.data() + filled, bytes.size() - filled);
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            bytes.resize(filled);  // the file shrank meanwhile
            return bytes;
        }
        filled += *got;
    }
    return bytes;
}

}  // namespace mirquet
