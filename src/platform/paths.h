// Paths as the platform spells them.
#pragma once

namespace mirquet {

// The platform's own separator between a folder and a name in a path.
inline constexpr char kPathSeparator =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

}  // namespace mirquet
