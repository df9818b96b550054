/*
 * Opens ICU's collator for a locale, derives the ASCII table from it and compares the texts that
 * no table orders. A table known in advance is checked against the derived one once ICU is loaded.
 */
#include "platform/collation/icu_collator.h"

#include <stdexcept>

namespace mirquet {

// Runs before the members are destroyed, so the library is still open for this call; the collator
// is null when opening failed.
IcuCollator::Loaded::~Loaded() {
    if (collator != nullptr) {
        icu.close(collator);
    }
}

int IcuCollator::compareByIcu(std::string_view a, std::string_view b) const {
    const Loaded& loaded = load();
    UErrorCode status = U_ZERO_ERROR;
    return loaded.icu.strcollUtf8(loaded.collator, a.data(), static_cast<int32_t>(a.size()),
                                  b.data(), static_cast<int32_t>(b.size()), &status);
}

void IcuCollator::checkKnownTable() const {
    if (known_ && known_->ranks() != loaded_->table.ranks()) {
        // Dropped before the throw, so that later comparisons use the loaded table.
        known_.reset();
        throw std::runtime_error(
            "The collation of the locale is not the one the program was built with.");
    }
}

// The locale's collator, else the root order's; case ignored, accents counted.
std::unique_ptr<IcuCollator::Loaded> IcuCollator::Open(const std::string& localeName) {
    auto loaded = std::make_unique<Loaded>();
    const IcuLibrary& icu = loaded->icu;
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = icu.open(localeName.c_str(), &status);
    if (U_FAILURE(status)) {
        // ICU functions do nothing when handed a failed status, so it is cleared before the second
        // try.
        status = U_ZERO_ERROR;
        collator = icu.open("", &status);
    }
    if (U_FAILURE(status) || collator == nullptr) {
        throw std::runtime_error("The collation of the locale cannot be loaded.");
    }
    icu.setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    icu.setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    loaded->collator = collator;
    // Built after the attributes are set, since the sort keys it reads depend on the strength.
    loaded->table = AsciiCollationTable::FromCollator(icu, collator);
    return loaded;
}

}  // namespace mirquet
