// The system's own words for why a call failed, for the "Reason:" detail of a report, alone or
// after what failed: the user learns whether a file is missing, is a folder or may not be read,
// in the words the system's other programs use.
#pragma once

#include <string>

namespace mirquet {

// An error code of the system: errno on POSIX systems, GetLastError() on Windows.
#ifdef _WIN32
using SystemError = unsigned long;
#else
using SystemError = int;
#endif

// The words for the error code, such as "No such file or directory": strerror's on POSIX
// systems; FormatMessageW's on Windows, without the closing full stop ("error 5" where it has
// none).
std::string SystemReason(SystemError error);

// The words for the last failure of a system call on this thread. Empty when there was none.
std::string LastSystemReason();

// What failed and the system's words for why, as a reason is shown: "<what>: <reason>", with no
// full stop, as the system's words alone have none.
std::string Because(const std::string& what, SystemError error);

}  // namespace mirquet
