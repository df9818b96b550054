// The Windows code pages in which the file manager writes 8-bit settings files: the system's ANSI
// code page of the PC that wrote them, which the file does not name. Where 8-bit text meets a
// Unicode version of the same file, the merge converts it through one of these, and through no
// guess.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mirquet {

// The ANSI code pages of Windows: Thai, the European and Middle Eastern ones, then Japanese,
// Simplified Chinese, Korean and Traditional Chinese.
inline constexpr int kAnsiCodePages[] = {874,  1250, 1251, 1252, 1253, 1254, 1255,
                                         1256, 1257, 1258, 932,  936,  949,  950};

// The 8-bit text in the code page as UTF-8, or nothing when the code page is unknown here or
// holds no character for some of its bytes.
std::optional<std::string> DecodeCodePage(std::string_view bytes, int codePage);

// The UTF-8 text in the code page, or nothing when the code page is unknown here or cannot hold
// one of its characters exactly.
std::optional<std::string> EncodeCodePage(std::string_view utf8, int codePage);

// The system's ANSI code page on Windows; 0 elsewhere, where no system code page says anything
// of the PC that wrote a file.
int SystemAnsiCodePage();

}  // namespace mirquet
