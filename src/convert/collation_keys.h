// Texts made ready to be sorted in the collator's order, each once rather than at every
// comparison. Where the collator ranks every byte of a text, the text is compared by its ranks:
// the ranks of its first eight bytes, held as one number, decide most comparisons at once, and
// only texts that agree in those are read further. A comparison with any other text goes to the
// collator.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/collation/collator.h"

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
        if (keys_[a].ranked && keys_[b].ranked) {
            return compareRanks(a, b);
        }
        return collator_.compare((*forCollator_)[a], (*forCollator_)[b]);
    }

    // The places of the texts, 0 to their number - 1, in the order of the texts; equal texts
    // keep their order.
    std::vector<int32_t> order() const;

  private:
    static constexpr std::size_t kHeadLength = 8;

    struct Key {
        std::uint64_t head =
            0;                // the first eight ranks, the first the highest byte; 0 past the end
        bool ranked = false;  // every byte has a rank
    };

    std::uint8_t rankOf(char c) const { return ranks_[static_cast<unsigned char>(c)]; }
    Key MakeKey(std::string_view text) const;
    bool AllRanked(std::string_view text) const;
    int compareRanks(std::size_t a, std::size_t b) const;
    void prepareForCollator(LetterCase letterCase);

    const Collator& collator_;
    const std::vector<std::string_view>& texts_;
    ByteRanks ranks_{};             // as the letter case reads the bytes
    bool printableRanked_ = false;  // every byte from space to "~" has a rank
    std::vector<Key> keys_;
    // Every text as the collator reads it, where some text has a byte without a rank.
    std::optional<CollationTexts> forCollator_;
    std::deque<std::string> upperCased_;
};

}  // namespace mirquet
