/*
 * Converts 8-bit text to and from UTF-8 with the system's own calls, passing through UTF-16 in
 * both directions. A conversion is exact or gives nothing: a first call checks and measures the
 * text, and a second fills a buffer of that size.
 */
#include <windows.h>

#include <string>

#include "platform/text/code_pages.h"
#include "platform/text/windows_text.h"

namespace mirquet {

std::optional<std::string> DecodeCodePage(std::string_view bytes, int codePage) {
    // The system call fails on a length of zero, so without this an empty text would come back as
    // nothing rather than as an empty string.
    if (bytes.empty()) {
        return std::string();
    }
    const auto cp = static_cast<UINT>(codePage);
    const int size = static_cast<int>(bytes.size());
    const int length =
        MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return Narrow(wide);
}

std::optional<std::string> EncodeCodePage(std::string_view utf8, int codePage) {
    if (utf8.empty()) {
        return std::string();
    }
    const std::wstring wide = Widen(utf8);
    const auto cp = static_cast<UINT>(codePage);
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS the system may put in a lookalike character and leave
    // usedDefault unset; with it, such a character sets the flag and the text is refused.
    const int length = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0,
                                           nullptr, &usedDefault);
    if (length <= 0 || usedDefault) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), length, nullptr,
                        &usedDefault);
    return usedDefault ? std::nullopt : std::optional<std::string>(bytes);
}

int SystemAnsiCodePage() {
    return static_cast<int>(GetACP());
}

}  // namespace mirquet
