#include "platform/collation/ascii_collation_table.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace mirquet {
namespace {

constexpr char16_t kAsciiCount = 128;

bool IsAscii(char16_t c) {
    return c < kAsciiCount;
}

// ICU's sort keys separate their levels with this byte, which no weight uses.
constexpr char kLevelSeparator = '\x01';

// A one-character text and its sort key at the collator's strength.
struct Weighed {
    char character;
    std::string key;
    std::string primary() const { return key.substr(0, key.find(kLevelSeparator)); }
};

// The sort key of the one-character text; empty when ICU gives none.
std::string SortKey(const IcuLibrary& icu, const UCollator* collator, char character) {
    const UChar text[1] = {static_cast<UChar>(character)};
    uint8_t key[64];
    const int32_t length = icu.getSortKey(collator, text, 1, key, sizeof key);
    if (length <= 0 || static_cast<std::size_t>(length) > sizeof key) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(key), static_cast<std::size_t>(length) - 1);
}

// The ASCII characters with a primary weight, in the order of their sort keys. Characters equal
// at the primary level but not at the collator's strength are all left out: texts with them are
// not ordered by their first differing character.
std::vector<Weighed> OrderedCharacters(const IcuLibrary& icu, const UCollator* collator) {
    std::map<std::string, std::vector<Weighed>> byPrimary;
    for (char16_t c = 0; c < kAsciiCount; ++c) {
        Weighed weighed{static_cast<char>(c), SortKey(icu, collator, static_cast<char>(c))};
        if (!weighed.primary().empty()) {
            byPrimary[weighed.primary()].push_back(std::move(weighed));
        }
    }
    std::vector<Weighed> ordered;
    for (const auto& [primary, group] : byPrimary) {
        std::set<std::string> keys;
        for (const Weighed& weighed : group) {
            keys.insert(weighed.key);
        }
        if (keys.size() == 1) {
            ordered.insert(ordered.end(), group.begin(), group.end());
        }
    }
    // Keys order as the texts do: the primary weights first, the level separator below them.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Weighed& a, const Weighed& b) { return a.key < b.key; });
    return ordered;
}

// The sign of ICU's comparison of two one-character texts; 2 when it failed.
int IcuOrder(const IcuLibrary& icu, const UCollator* collator, char a, char b) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = icu.strcollUtf8(collator, &a, 1, &b, 1, &status);
    return U_FAILURE(status) ? 2 : static_cast<int>(result);
}

// Where the quoted text that starts at the apostrophe ends, one past its closing apostrophe.
std::size_t EndOfQuote(std::u16string_view rules, std::size_t apostrophe) {
    const std::size_t closing = rules.find(u'\'', apostrophe + 1);
    return closing == std::u16string_view::npos ? rules.size() : closing + 1;
}

}  // namespace

bool TailorsAscii(std::u16string_view rules) {
    if (rules.find(u"[import") != std::u16string_view::npos) {
        return true;
    }
    // The text of one tailored item (with its context before "|"), while reading one.
    std::u16string item;
    bool reading = false;
    bool starred = false;  // "<*abc": each character is an item of its own
    bool tailors = false;
    const auto finishItem = [&] {
        if (reading && !item.empty()) {
            tailors = tailors || (starred ? std::any_of(item.begin(), item.end(), IsAscii)
                                          : std::all_of(item.begin(), item.end(), IsAscii));
        }
        item.clear();
        reading = false;
    };
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const char16_t c = rules[i];
        if (c == u'\'') {
            const std::size_t end = EndOfQuote(rules, i);
            // '' stands for the apostrophe itself; other quoted text counts whole, quotes too.
            item.append(rules.substr(i, end - i));
            i = end - 1;
        } else if (c == u'[') {
            // An option, or a special reset position such as [before 1] or [last regular].
            const std::size_t close = rules.find(u']', i);
            i = close == std::u16string_view::npos ? rules.size() : close;
        } else if (c == u'&' || c == u'/') {
            finishItem();  // a reset position, or an expansion: neither is tailored here
        } else if (c == u'<' || c == u'=' || c == u';' || c == u',') {
            finishItem();
            while (i + 1 < rules.size() && rules[i + 1] == u'<') {
                ++i;
            }
            starred = i + 1 < rules.size() && rules[i + 1] == u'*';
            i += starred ? 1 : 0;
            reading = true;
        } else if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != u'|') {
            item += c;
        }
    }
    finishItem();
    return tailors;
}

AsciiCollationTable AsciiCollationTable::FromCollator(const IcuLibrary& icu,
                                                      const UCollator* collator) {
    UErrorCode status = U_ZERO_ERROR;
    // Under numeric collation, digits weigh by the value of the whole number they are in.
    const bool numeric = icu.getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) != UCOL_OFF;
    int32_t rulesLength = 0;
    const UChar* rules = icu.getRules(collator, &rulesLength);
    // The root order has neither contractions nor expansions among ASCII characters (the tests
    // check that against ICU's own list); a tailoring may add them.
    if (numeric || U_FAILURE(status) ||
        TailorsAscii(std::u16string_view(reinterpret_cast<const char16_t*>(rules),
                                         static_cast<std::size_t>(rulesLength)))) {
        return {};
    }
    const std::vector<Weighed> ordered = OrderedCharacters(icu, collator);
    std::array<std::uint8_t, 256> ranks{};
    std::uint8_t rank = 0;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const bool tied = i > 0 && ordered[i].key == ordered[i - 1].key;
        // ICU's own comparison has to agree with every step of the order, else the table
        // orders nothing.
        if (i > 0 && IcuOrder(icu, collator, ordered[i - 1].character, ordered[i].character) !=
                         (tied ? 0 : -1)) {
            return {};
        }
        rank = static_cast<std::uint8_t>(tied ? rank : rank + 1);
        ranks[static_cast<unsigned char>(ordered[i].character)] = rank;
    }
    return FromRanks(ranks);
}

AsciiCollationTable AsciiCollationTable::FromRanks(const std::array<std::uint8_t, 256>& ranks) {
    AsciiCollationTable table;
    table.ranks_ = ranks;
    table.ordersPrintable_ = true;
    for (char c = ' '; c <= '~'; ++c) {
        table.ordersPrintable_ = table.ordersPrintable_ && table.rankOf(c) != 0;
    }
    return table;
}

}  // namespace mirquet
