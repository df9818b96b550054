// The system's own words for why a call failed, for the "Reason:" detail of a report: the user
// learns whether a file is missing, is a folder or may not be read, in the words the system's
// other programs use.
#pragma once

#include <string>

namespace mirquet {

// The words for the error code of the C library (errno), such as "No such file or directory".
std::string SystemReason(int error);

// The words for the last failure of a system call on this thread: errno on POSIX systems,
// GetLastError() on Windows (FormatMessageW's, through SystemMessage). Empty when there was none.
std::string LastSystemReason();

}  // namespace mirquet
