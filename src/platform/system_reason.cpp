#include "platform/system_reason.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_text.h"
#endif

namespace mirquet {

std::string SystemReason(int error) {
    return std::strerror(error);
}

#ifdef _WIN32

std::string LastSystemReason() {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? std::string{} : WindowsReason(error);
}

std::string WindowsReason(unsigned long error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text == nullptr ? L"" : std::wstring_view(text, length));
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
        message.pop_back();
    }
    return message.empty() ? "Error " + std::to_string(error) : Narrow(message);
}

#else

std::string LastSystemReason() {
    return errno == 0 ? std::string{} : SystemReason(errno);
}

#endif

}  // namespace mirquet
