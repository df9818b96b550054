/*
 * Compares texts by the language rules of the platform: the Windows string comparison under the
 * user's locale, or an ICU collator elsewhere. The build decides which class MakeCollator returns.
 * Both treat upper and lower case as equal. Compare passes its texts through CollationTexts first,
 * so that a collator receives UTF-8 even when the bytes were not.
 */
#include "document/collation.h"

#include <cstdlib>
#include <stdexcept>

#include "document/unicode.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#endif

namespace mirquet {

std::string CollationLocaleName() {
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            name = value;
            break;
        }
    }
    // Cuts the code set but keeps a modifier: "de_DE.UTF-8@euro" becomes "de_DE@euro".
    const auto codeSet = name.find('.');
    if (codeSet != std::string::npos) {
        const auto modifier = name.find('@', codeSet);
        name.erase(codeSet, modifier == std::string::npos ? std::string::npos : modifier - codeSet);
    }
    return (name == "C" || name == "POSIX") ? std::string{} : name;
}

namespace {

#ifdef _WIN32

class WindowsCollator final : public Collator {
  public:
    int compare(std::string_view a, std::string_view b) const override {
        const std::u16string wideA = ToUtf16(a);
        const std::u16string wideB = ToUtf16(b);
        const int result = CompareStringEx(
            LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<LPCWCH>(wideA.data()),
            static_cast<int>(wideA.size()), reinterpret_cast<LPCWCH>(wideB.data()),
            static_cast<int>(wideB.size()), nullptr, nullptr, 0);
        // CompareStringEx answers 1, 2 or 3, so subtracting CSTR_EQUAL (2) gives -1, 0 or 1. Its 0
        // means failure, and the byte order decides then.
        return result == 0 ? a.compare(b) : result - CSTR_EQUAL;
    }
};

#else

class IcuCollator final : public Collator {
  public:
    explicit IcuCollator(const std::string& localeName) {
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open(localeName.c_str(), &status);
        if (U_FAILURE(status)) {
            // ICU calls do nothing while status holds a failure, so it is reset before the root
            // collation is tried.
            status = U_ZERO_ERROR;
            collator_ = ucol_open("", &status);
        }
        if (U_FAILURE(status) || collator_ == nullptr) {
            throw std::runtime_error("The collation of the locale cannot be loaded.");
        }
        // Secondary strength tells accents apart but not case: "a" equals "A" and differs from
        // "á".
        ucol_setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        // With normalization on, an accented letter equals its base letter followed by a combining
        // accent.
        ucol_setAttribute(collator_, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    }
    ~IcuCollator() override { ucol_close(collator_); }
    // A copy would close the same ICU handle twice.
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

#endif

}  // namespace

void CollationTexts::add(std::string_view bytes) {
    if (!IsValidUtf8(bytes)) {
        // The stored view points into decoded_, so strings held there must stay in place while
        // more are added. Valid UTF-8 is not copied, and the caller's bytes must outlive this
        // object.
        bytes = decoded_.emplace_back(Latin1ToUtf8(bytes));
    }
    texts_.push_back(bytes);
}

int Compare(const Collator& collator, std::string_view a, std::string_view b) {
    CollationTexts texts;
    texts.add(a);
    texts.add(b);
    return collator.compare(texts[0], texts[1]);
}

std::unique_ptr<Collator> MakeCollator([[maybe_unused]] const std::string& localeName) {
#ifdef _WIN32
    return std::make_unique<WindowsCollator>();
#else
    return std::make_unique<IcuCollator>(localeName);
#endif
}

}  // namespace mirquet
