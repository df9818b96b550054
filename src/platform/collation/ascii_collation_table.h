// A collation's order of ASCII texts as a table of ranks, where the collation orders them like
// one: where each character weighs one collation element of its own wherever it stands, two
// texts compare as their sequences of ranks. The table is built from ICU itself for the
// collator in use and takes only the characters for which that holds; a text with any other
// byte is left to ICU.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/collation/icu_library.h"
#include "platform/text/text_codecs.h"

namespace mirquet {

class AsciiCollationTable {
  public:
    // A table that orders nothing.
    AsciiCollationTable() = default;

    // The table for the open collator, at its strength, checked against its own comparisons;
    // a table that orders nothing where the collator's order of ASCII texts is no fixed table.
    static AsciiCollationTable FromCollator(const IcuLibrary& icu, const UCollator* collator);

    // The table with these ranks, as ranks() gave them.
    static AsciiCollationTable FromRanks(const std::array<std::uint8_t, 256>& ranks);

    // Negative, zero or positive as the collator would say, when the table orders every
    // character of both texts; nothing otherwise.
    std::optional<int> compare(std::string_view a, std::string_view b) const {
        // Every character counts, even after the first difference: one further on could join
        // the one before it (a contraction such as a letter and a combining accent).
        if (!ordersAll(a) || !ordersAll(b)) {
            return std::nullopt;
        }
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i) {
            if (a[i] != b[i] && rankOf(a[i]) != rankOf(b[i])) {
                return rankOf(a[i]) < rankOf(b[i]) ? -1 : 1;
            }
        }
        return (a.size() > b.size()) - (a.size() < b.size());
    }

    // Each byte's rank; 0 for a byte the table does not order.
    const std::array<std::uint8_t, 256>& ranks() const { return ranks_; }

    // True when the table orders every character of the text.
    bool ordersAll(std::string_view text) const {
        std::size_t i = 0;
        if (ordersPrintable_) {
            for (; i + 8 <= text.size(); i += 8) {
                if (!EightPrintableAscii(text.data() + i)) {
                    return false;
                }
            }
        }
        for (; i < text.size(); ++i) {
            if (rankOf(text[i]) == 0) {
                return false;
            }
        }
        return true;
    }

  private:
    std::uint8_t rankOf(char c) const { return ranks_[static_cast<unsigned char>(c)]; }

    // 0: not ordered by the table; else the rank, equal for characters the collator holds equal.
    std::array<std::uint8_t, 256> ranks_{};
    bool ordersPrintable_ = false;  // every character from space to "~" has a rank
};

// True when the tailoring rules give an ASCII character, or a text of ASCII characters, a
// weight of its own, or import other rules: the root order no longer holds for ASCII texts. A
// reset on an ASCII character ("&D<<...") or an expansion into one ("/h") tailors nothing of
// it, nor does a contraction with a character beyond ASCII ("u" and a combining mark), which
// no ASCII text contains. Errs towards true.
bool TailorsAscii(std::u16string_view rules);

}  // namespace mirquet
