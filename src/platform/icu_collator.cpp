// The user's order on Linux: ICU's collation for the locale named by the environment.
#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <stdexcept>

#include "platform/collator.h"

namespace mirquet {
namespace {

class IcuCollator final : public Collator {
  public:
    explicit IcuCollator(const std::string& localeName) {
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open(localeName.c_str(), &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            collator_ = ucol_open("", &status);
        }
        if (U_FAILURE(status) || collator_ == nullptr) {
            throw std::runtime_error("The collation of the locale cannot be loaded.");
        }
        ucol_setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(collator_, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    }
    ~IcuCollator() override { ucol_close(collator_); }
    IcuCollator(const IcuCollator&) = delete;
    IcuCollator& operator=(const IcuCollator&) = delete;

    int compare(std::string_view a, std::string_view b) const override {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator_, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                static_cast<int32_t>(b.size()), &status);
    }

  private:
    UCollator* collator_ = nullptr;
};

}  // namespace

std::unique_ptr<Collator> MakeCollator(const std::string& localeName) {
    return std::make_unique<IcuCollator>(localeName);
}

}  // namespace mirquet
