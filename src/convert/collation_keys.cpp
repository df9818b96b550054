#include "convert/collation_keys.h"

#include <algorithm>
#include <numeric>

#include "document/text.h"
#include "platform/text/text_codecs.h"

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
    : collator_(collator), texts_(texts), keys_(texts.size()) {
    // Nothing is compared among fewer than two texts: the collator is not asked, so that it
    // need not be loaded.
    const ByteRanks* ranks = texts.size() < 2 ? nullptr : collator.byteRanks();
    bool allRanked = ranks != nullptr;
    if (ranks != nullptr) {
        ranks_ = RanksAsRead(*ranks, letterCase);
        printableRanked_ = true;
        for (char c = ' '; c <= '~'; ++c) {
            printableRanked_ = printableRanked_ && rankOf(c) != 0;
        }
        for (std::size_t k = 0; k < texts.size(); ++k) {
            keys_[k] = MakeKey(texts[k]);
            allRanked = allRanked && keys_[k].ranked;
        }
    }
    if (!allRanked) {
        prepareForCollator(letterCase);
    }
}

CollationKeys::Key CollationKeys::MakeKey(std::string_view text) const {
    Key key;
    const std::size_t headLength = std::min(text.size(), kHeadLength);
    for (std::size_t i = 0; i < headLength; ++i) {
        const std::uint8_t rank = rankOf(text[i]);
        if (rank == 0) {
            return {};
        }
        key.head |= std::uint64_t{rank} << (8 * (kHeadLength - 1 - i));
    }
    key.ranked = AllRanked(text.substr(headLength));
    return key;
}

bool CollationKeys::AllRanked(std::string_view text) const {
    std::size_t i = 0;
    if (printableRanked_) {
        while (i + 8 <= text.size() && EightPrintableAscii(text.data() + i)) {
            i += 8;
        }
    }
    for (; i < text.size(); ++i) {
        if (rankOf(text[i]) == 0) {
            return false;
        }
    }
    return true;
}

// Ranks are never 0: a head that ends early orders before one that goes on, and equal heads of
// texts shorter than eight bytes are equal texts.
int CollationKeys::compareRanks(std::size_t a, std::size_t b) const {
    if (keys_[a].head != keys_[b].head) {
        return keys_[a].head < keys_[b].head ? -1 : 1;
    }
    const std::string_view x = texts_[a];
    const std::string_view y = texts_[b];
    const std::size_t common = std::min(x.size(), y.size());
    for (std::size_t i = kHeadLength; i < common; ++i) {
        const std::uint8_t rankX = rankOf(x[i]);
        const std::uint8_t rankY = rankOf(y[i]);
        if (rankX != rankY) {
            return rankX < rankY ? -1 : 1;
        }
    }
    return (x.size() > y.size()) - (x.size() < y.size());
}

std::vector<int32_t> CollationKeys::order() const {
    std::vector<int32_t> places(keys_.size());
    std::iota(places.begin(), places.end(), 0);
    const auto before = [this](int32_t a, int32_t b) {
        return compare(static_cast<std::size_t>(a), static_cast<std::size_t>(b)) < 0;
    };
    if (forCollator_) {
        std::stable_sort(places.begin(), places.end(), before);
        return places;
    }
    // Every text ranked: the heads, kept beside the places, order most pairs without a look at
    // the texts; equal texts are ordered by their places, which keeps the sort stable.
    std::vector<std::pair<std::uint64_t, int32_t>> heads;
    heads.reserve(keys_.size());
    for (const int32_t place : places) {
        heads.emplace_back(keys_[static_cast<std::size_t>(place)].head, place);
    }
    std::sort(heads.begin(), heads.end(), [this](const auto& a, const auto& b) {
        if (a.first != b.first) {
            return a.first < b.first;
        }
        const int order =
            compareRanks(static_cast<std::size_t>(a.second), static_cast<std::size_t>(b.second));
        return order != 0 ? order < 0 : a.second < b.second;
    });
    for (std::size_t n = 0; n < heads.size(); ++n) {
        places[n] = heads[n].second;
    }
    return places;
}

void CollationKeys::prepareForCollator(LetterCase letterCase) {
    forCollator_.emplace();
    for (const std::string_view text : texts_) {
        forCollator_->add(letterCase == LetterCase::Upper
                              ? std::string_view(upperCased_.emplace_back(UpperCase(text)))
                              : text);
    }
}

}  // namespace mirquet
