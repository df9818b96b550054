/*
 * Turns an error code into the system's words, through FormatMessageW on Windows and strerror
 * elsewhere. LastSystemReason and Because both lead to SystemReason, so a reason reads the same
 * alone or after what failed.
 */
#include "platform/files/system_reason.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/text/windows_text.h"
#else
#include <cerrno>
#include <cstring>
#endif

namespace mirquet {

#ifdef _WIN32

std::string SystemReason(SystemError error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text == nullptr ? L"" : std::wstring_view(text, length));
    // FormatMessageW allocated this buffer itself, so it is freed here, after message has taken
    // its copy.
    LocalFree(text);
    // System messages commonly end in a full stop and a line break: "Access is denied.\r\n" loses
    // three characters here.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L'.' || message.back() == L' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : Narrow(message);
}

std::string LastSystemReason() {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? std::string{} : SystemReason(error);
}

#else

std::string SystemReason(SystemError error) {
    return std::strerror(error);
}

std::string LastSystemReason() {
    return errno == 0 ? std::string{} : SystemReason(errno);
}

#endif

std::string Because(const std::string& what, SystemError error) {
    return what + ": " + SystemReason(error);
}

}  // namespace mirquet
