/*
 * Converts between the program's bytes and the system's wide strings, leaving the conversion
 * itself to Windows. Both widening functions go through WidenFrom and differ in the code page they
 * give it; each conversion measures first and then fills a string of that size.
 */
#include "platform/windows_text.h"

#include <windows.h>

#include "platform/text_codecs.h"

namespace mirquet {
namespace {

std::wstring WidenFrom(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    // With no flags set, bytes that are invalid in the code page do not make the call fail.
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
    return WidenFrom(CP_UTF8, utf8);
}

std::string Narrow(std::wstring_view utf16) {
    // The system call treats a length of zero as an error, so an empty text is answered here.
    if (utf16.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf16.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::wstring WidenForDisplay(std::string_view bytes) {
    std::wstring out;
    ForEachLine(
        bytes,
        [&out](std::string_view line) {
            // The code page is chosen anew for each line, so UTF-8 and ANSI lines can stand in one
            // text.
            out += WidenFrom(IsValidUtf8(line) ? CP_UTF8 : CP_ACP, line);
        },
        [&out](char lineBreak) { out.push_back(static_cast<wchar_t>(lineBreak)); });
    return out;
}

}  // namespace mirquet
