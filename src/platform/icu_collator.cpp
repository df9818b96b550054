// The user's order on Linux: ICU's collation for the locale named by the environment.
#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <stdexcept>

#include "platform/collator.h"

namespace mirquet {
namespace {

// ICU's collator for the locale, opened at the first comparison: a run that sorts nothing
// (a restore, --help) never loads the collation data.
class IcuCollator final : public Collator {
  public:
    explicit IcuCollator(std::string localeName) : localeName_(std::move(localeName)) {}
    ~IcuCollator() override {
        if (collator_ != nullptr) {
            ucol_close(collator_);
        }
    }
    IcuCollator(const IcuCollator&) = delete;
    IcuCollator& operator=(const IcuCollator&) = delete;

    int compare(std::string_view a, std::string_view b) const override {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                                static_cast<int32_t>(b.size()), &status);
    }

  private:
    UCollator* collator() const {
        if (collator_ == nullptr) {
            collator_ = Open(localeName_);
        }
        return collator_;
    }

    // The locale's collator, else the root order's; case ignored, accents counted.
    static UCollator* Open(const std::string& localeName) {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* collator = ucol_open(localeName.c_str(), &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            collator = ucol_open("", &status);
        }
        if (U_FAILURE(status) || collator == nullptr) {
            throw std::runtime_error("The collation of the locale cannot be loaded.");
        }
        ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        return collator;
    }

    std::string localeName_;
    mutable UCollator* collator_ = nullptr;
};

}  // namespace

std::unique_ptr<Collator> MakeCollator(const std::string& localeName) {
    return std::make_unique<IcuCollator>(localeName);
}

}  // namespace mirquet
