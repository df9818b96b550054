/*
 * Gives the C library's words for an errno value, and for the last failure reads GetLastError on
 * Windows or errno elsewhere, where zero means none.
 */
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

std::string LastSystemReason() {
#ifdef _WIN32
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? std::string{} : SystemMessage(error);
#else
    return errno == 0 ? std::string{} : SystemReason(errno);
#endif
}

}  // namespace mirquet
