// The user's order on Windows: the system's own comparison for the user's locale.
#include <windows.h>

#include "platform/collator.h"
#include "platform/text_codecs.h"

namespace mirquet {
namespace {

class WindowsCollator final : public Collator {
  public:
    int compare(std::string_view a, std::string_view b) const override {
        const std::u16string wideA = ToUtf16(a);
        const std::u16string wideB = ToUtf16(b);
        // The lengths are passed because the views' text may hold nulls, and the casts hold
        // because char16_t and wchar_t are both 16 bits wide here.
        const int result = CompareStringEx(
            LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<LPCWCH>(wideA.data()),
            static_cast<int>(wideA.size()), reinterpret_cast<LPCWCH>(wideB.data()),
            static_cast<int>(wideB.size()), nullptr, nullptr, 0);
        // A result of 0 means that the call failed, and the bytes decide. Otherwise 1, 2 and 3
        // become -1, 0 and 1, so texts that differ only in case compare as 0.
        return result == 0 ? a.compare(b) : result - CSTR_EQUAL;
    }
};

}  // namespace

std::unique_ptr<Collator> MakeCollator([[maybe_unused]] const std::string& localeName) {
    return std::make_unique<WindowsCollator>();
}

}  // namespace mirquet
