// The user's order on Windows: the system's own comparison, for the locale that LC_ALL,
// LC_COLLATE or LANG names where one is set, else for the user's default locale.
#include <windows.h>

#include <algorithm>

#include "platform/collation/collator.h"
#include "platform/text/text_codecs.h"
#include "platform/text/windows_text.h"

namespace mirquet {
namespace {

class WindowsCollator final : public Collator {
  public:
    // An empty name stands for the user's default locale.
    explicit WindowsCollator(std::wstring localeName) : localeName_(std::move(localeName)) {}

    int compare(std::string_view a, std::string_view b) const override {
        const std::u16string wideA = ToUtf16(a);
        const std::u16string wideB = ToUtf16(b);
        const int result =
            CompareStringEx(localeName_.empty() ? LOCALE_NAME_USER_DEFAULT : localeName_.c_str(),
                            NORM_IGNORECASE, reinterpret_cast<LPCWCH>(wideA.data()),
                            static_cast<int>(wideA.size()), reinterpret_cast<LPCWCH>(wideB.data()),
                            static_cast<int>(wideB.size()), nullptr, nullptr, 0);
        return result == 0 ? a.compare(b) : result - CSTR_EQUAL;
    }

  private:
    std::wstring localeName_;
};

// The locale name as Windows spells it: "de_DE" becomes "de-DE"; a modifier is dropped.
std::wstring WindowsLocaleName(std::string name) {
    name = name.substr(0, name.find('@'));
    std::replace(name.begin(), name.end(), '_', '-');
    std::wstring wide = Widen(name);
    if (!wide.empty() && IsValidLocaleName(wide.c_str()) == 0) {
        wide.clear();  // unknown here: the user's default
    }
    return wide;
}

}  // namespace

std::unique_ptr<Collator> MakeCollator(const std::string& localeName) {
    return std::make_unique<WindowsCollator>(WindowsLocaleName(localeName));
}

}  // namespace mirquet
