// Texts made ready to be sorted in the collator's order, each once rather than at every
// comparison. Where the collator ranks every byte of a text, the text becomes its sequence of
// ranks, kept with the others in one buffer, and two such keys compare byte-wise as the
// collator compares their texts. A comparison with any other text goes to the collator.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/collator.h"

namespace mirquet {

// How the texts are compared: as given, or with a to z read as A to Z.
enum class LetterCase { AsGiven, Upper };

class CollationKeys {
  public:
    // The texts must outlive the keys.
    CollationKeys(const Collator& collator, const std::vector<std::string_view>& texts,
                  LetterCase letterCase);

    // Negative, zero or positive as text a sorts before, with or after text b.
    int compare(std::size_t a, std::size_t b) const {
        const Key& x = keys_[a];
        const Key& y = keys_[b];
        if (x.ranked && y.ranked) {
            return RanksOf(x).compare(RanksOf(y));
        }
        return collator_.compare((*unranked_)[a], (*unranked_)[b]);
    }

  private:
    struct Key {
        std::uint32_t offset = 0;  // in ranks_
        std::uint32_t length = 0;
        bool ranked = false;
    };

    std::string_view RanksOf(const Key& key) const {
        return {ranks_.data() + key.offset, key.length};
    }
    static Key MakeKey(std::string_view text, const ByteRanks& ranks, char* buffer,
                       std::size_t offset);
    void prepareForCollator(const std::vector<std::string_view>& texts, LetterCase letterCase);

    const Collator& collator_;
    std::vector<Key> keys_;
    std::string ranks_;
    // Every text as the collator reads it, where some text is not ranked.
    std::optional<CollationTexts> unranked_;
    std::deque<std::string> upperCased_;
};

}  // namespace mirquet
