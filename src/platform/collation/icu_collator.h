// The user's order on Linux: ICU's collation for the locale named by the environment, with
// texts of ASCII characters compared through a table built from that collation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/collation/ascii_collation_table.h"
#include "platform/collation/collator.h"
#include "platform/collation/icu_library.h"

namespace mirquet {

// ICU is loaded and the collator opened at the first comparison that needs it: a run that sorts
// nothing (a restore, --help) never maps ICU, nor does one whose texts all stand in a table
// known in advance for the locale.
class IcuCollator final : public Collator {
  public:
    // known: the table that the collation of the locale gives, when it is known without ICU.
    explicit IcuCollator(std::string localeName,
                         std::optional<AsciiCollationTable> known = std::nullopt)
        : localeName_(std::move(localeName)), known_(std::move(known)) {}
    IcuCollator(const IcuCollator&) = delete;
    IcuCollator& operator=(const IcuCollator&) = delete;

    int compare(std::string_view a, std::string_view b) const override {
        if (const auto order = table().compare(a, b)) {
            return *order;
        }
        return compareByIcu(a, b);
    }

    // The table's ranks: ASCII texts in a collation that does not tailor them.
    const ByteRanks* byteRanks() const override { return &table().ranks(); }

    // ICU's own comparison, without the table.
    int compareByIcu(std::string_view a, std::string_view b) const;

    // The table that orders ASCII texts; it orders nothing when the collation is no table.
    const AsciiCollationTable& asciiTable() const { return load().table; }

  private:
    struct Loaded {
        Loaded() = default;
        Loaded(const Loaded&) = delete;
        Loaded& operator=(const Loaded&) = delete;
        ~Loaded();

        IcuLibrary icu;
        UCollator* collator = nullptr;
        AsciiCollationTable table;
    };

    const AsciiCollationTable& table() const { return known_ ? *known_ : load().table; }

    const Loaded& load() const {
        if (!loaded_) {
            loaded_ = Open(localeName_);
            checkKnownTable();
        }
        return *loaded_;
    }

    // Stops with an error when the table known in advance is not the one the loaded ICU gives
    // (other collation data than the build's): a sort that compared some texts by the one and
    // some by the other would have no consistent order. ICU decides every comparison after.
    void checkKnownTable() const;
    static std::unique_ptr<Loaded> Open(const std::string& localeName);

    std::string localeName_;
    mutable std::optional<AsciiCollationTable> known_;
    mutable std::unique_ptr<Loaded> loaded_;
};

}  // namespace mirquet
