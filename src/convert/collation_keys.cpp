#include "convert/collation_keys.h"

#include "document/text.h"

namespace mirquet {
namespace {

// The ranks of the bytes as the letter case reads them.
ByteRanks RanksAsRead(const ByteRanks& ranks, LetterCase letterCase) {
    ByteRanks read{};
    for (std::size_t c = 0; c < read.size(); ++c) {
        const char byte = static_cast<char>(c);
        const char asRead = letterCase == LetterCase::Upper ? UpperCaseLetter(byte) : byte;
        read[c] = ranks[static_cast<unsigned char>(asRead)];
    }
    return read;
}

}  // namespace

CollationKeys::CollationKeys(const Collator& collator, const std::vector<std::string_view>& texts,
                             LetterCase letterCase)
    : collator_(collator), keys_(texts.size()) {
    // Nothing is compared among fewer than two texts: the collator is not asked, so that it
    // need not be loaded.
    const ByteRanks* ranks = texts.size() < 2 ? nullptr : collator.byteRanks();
    bool allRanked = ranks != nullptr;
    if (ranks != nullptr) {
        const ByteRanks ranksAsRead = RanksAsRead(*ranks, letterCase);
        std::size_t total = 0;
        for (const std::string_view text : texts) {
            total += text.size();
        }
        ranks_.resize(total);
        std::size_t end = 0;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            keys_[k] = MakeKey(texts[k], ranksAsRead, ranks_.data(), end);
            end += keys_[k].length;
            allRanked = allRanked && keys_[k].ranked;
        }
        ranks_.resize(end);
    }
    if (!allRanked) {
        prepareForCollator(texts, letterCase);
    }
}

// Writes the text's ranks at the offset: its key, when every byte has a rank; else an unranked
// key that takes no room.
CollationKeys::Key CollationKeys::MakeKey(std::string_view text, const ByteRanks& ranks,
                                          char* buffer, std::size_t offset) {
    char* out = buffer + offset;
    for (const char c : text) {
        const std::uint8_t rank = ranks[static_cast<unsigned char>(c)];
        if (rank == 0) {
            return {};
        }
        *out++ = static_cast<char>(rank);
    }
    return {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size()), true};
}

void CollationKeys::prepareForCollator(const std::vector<std::string_view>& texts,
                                       LetterCase letterCase) {
    unranked_.emplace();
    for (const std::string_view text : texts) {
        unranked_->add(letterCase == LetterCase::Upper ? upperCased_.emplace_back(UpperCase(text))
                                                       : text);
    }
}

}  // namespace mirquet
