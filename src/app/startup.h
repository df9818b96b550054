// What the desktop program does before it has a window: answer --help and --version, and say
// so plainly when there is no display to show a window on, where Qt would abort.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mirquet {

// The exit status when the program ends before its window (it answered --help or --version,
// or there is no display), or nothing when the window may open. The arguments are those
// after the program's name; Qt's own (such as -platform) are left to Qt.
std::optional<int> EndBeforeWindow(const std::vector<std::string>& arguments);

}  // namespace mirquet
