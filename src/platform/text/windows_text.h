// Text at the Windows boundaries: the program holds UTF-8, Windows speaks UTF-16, and 8-bit
// texts from files are in the system's ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace mirquet {

// The UTF-8 text in UTF-16, for the system's wide-character calls.
std::wstring Widen(std::string_view utf8);

// The system's UTF-16 text in UTF-8.
std::string Narrow(std::wstring_view utf16);

// The text for a reader, in UTF-16: each line (split at CR or LF) read as UTF-8 where it is
// valid UTF-8, else in the system's ANSI code page, where 8-bit files are written.
std::wstring WidenForDisplay(std::string_view bytes);

}  // namespace mirquet
