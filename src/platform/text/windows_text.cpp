/*
 * Converts between the program's UTF-8 and the system's wide strings. Widen and Narrow use the
 * program's own codecs, so unpaired surrogates survive both ways; the system is called just for
 * lines that are not valid UTF-8.
 */
#include "platform/text/windows_text.h"

#include <windows.h>

#include "platform/text/text_codecs.h"

namespace mirquet {
namespace {

// The 8-bit text read in the system's ANSI code page, which only the system knows.
std::wstring WidenFromAnsiCodePage(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    // The length is passed explicitly, so the count returned includes no terminating null and is
    // the exact size of the string.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    // A wchar_t is 16 bits on Windows, so the units are copied one for one.
    return std::wstring(units.begin(), units.end());
}

std::string Narrow(std::wstring_view utf16) {
    return Utf16ToUtf8(std::u16string(utf16.begin(), utf16.end()));
}

std::wstring WidenForDisplay(std::string_view bytes) {
    std::wstring out;
    ForEachLine(
        bytes,
        [&out](std::string_view line) {
            out += IsValidUtf8(line) ? Widen(line) : WidenFromAnsiCodePage(line);
        },
        [&out](char lineBreak) { out.push_back(static_cast<wchar_t>(lineBreak)); });
    return out;
}

}  // namespace mirquet
