// The case-insensitive order in which the conversions sort section names and settings: the
// user's locale rather than character codes, case ignored, accents counted. A text is read as
// UTF-8 where it is valid UTF-8, else as Latin-1; CollationTexts prepares each sorted item once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mirquet {

// A rank for each byte value: 0 for a byte that is not ranked.
using ByteRanks = std::array<std::uint8_t, 256>;

class Collator {
  public:
    virtual ~Collator() = default;

    // Negative, zero or positive as the UTF-8 text a sorts before, with or after b; texts that
    // differ only in letter case compare equal.
    virtual int compare(std::string_view a, std::string_view b) const = 0;

    // Where the collator orders texts made only of ranked bytes like a fixed table, the ranks:
    // two such texts compare as their sequences of ranks do, rank by rank, a sequence that
    // begins the other one first. Nothing where no such table is known; compare() orders every
    // text then. Asking may cost as much as a first comparison.
    virtual const ByteRanks* byteRanks() const { return nullptr; }
};

// Texts made ready for comparing: each the text itself where it is valid UTF-8, else its
// Latin-1 reading in UTF-8. The texts added must outlive this.
class CollationTexts {
  public:
    void add(std::string_view bytes);
    std::string_view operator[](std::size_t index) const { return texts_[index]; }

  private:
    std::vector<std::string_view> texts_;
    std::deque<std::string> decoded_;
};

// Compares two texts as the program holds them.
int Compare(const Collator& collator, std::string_view a, std::string_view b);

// The name of the collation locale taken from the environment: LC_ALL, LC_COLLATE or LANG,
// the first that is set, without its code set; empty (the root order) for C, POSIX or nothing.
std::string CollationLocaleName();

// The user's order: ICU's collation for the locale name (empty: the root order); on Windows the
// user's locale through the system. Never null.
std::unique_ptr<Collator> MakeCollator(const std::string& localeName);

}  // namespace mirquet
