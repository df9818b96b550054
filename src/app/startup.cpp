/*
 * Decides, before Qt starts, whether the desktop program opens its window or ends at once.
 * EndBeforeWindow looks for the help words, then the version word, then a display, and the first
 * check that settles the matter gives the exit status. The Qt main returns that status, and builds
 * its QApplication only when there is none. Nothing is kept between calls: the answer rests on the
 * arguments and the environment.
 */
#include "app/startup.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/files/standard_streams.h"

namespace mirquet {
namespace {

constexpr const char* kHelp =
    "Usage: mirquet [--help | --version]\n"
    "\n"
    "Formats Total Commander's Wincmd.ini and button bar (.BAR) files for comparison in a\n"
    "line-by-line diff tool, restores the numbered form from a compared file, and brings\n"
    "two copies of one file together. The window's first button formats, the second\n"
    "restores; each asks for its two files and remembers them in Mirquet.cfg beside the\n"
    "program, or in $XDG_CONFIG_HOME/mirquet (else ~/.config/mirquet) when the program's\n"
    "folder cannot be written. The third opens the sync window, which brings this PC's\n"
    "copy and another together and writes the result to both; it keeps the result of each\n"
    "pair's last sync in $XDG_DATA_HOME/mirquet/sync (else ~/.local/share/mirquet/sync).\n"
    "\n"
    "The program needs a display (DISPLAY or WAYLAND_DISPLAY); mirquet-cli runs the same\n"
    "conversions without one (mirquet-cli --help).\n"
    "\n"
    "  -h, --help     show this text\n"
    "      --version  show the version\n"
    "\n"
    "Environment:\n"
    "  COMMANDER_INI             the settings file of Total Commander, which sets it for the\n"
    "                            programs it starts: proposed as the first input while none\n"
    "                            is remembered\n"
    "  XDG_DOCUMENTS_DIR         where the outputs are proposed when the program's folder\n"
    "                            cannot be written (else ~/Documents, else the home folder)\n"
    "  LC_ALL, LC_COLLATE, LANG  the first of them that is set names the locale whose order\n"
    "                            sorts sections and settings\n"
    "  QT_QPA_PLATFORM           Qt's window system plugin, such as offscreen\n"
    "\n"
    "Exit status: 0, or 1 when there is no display.\n";

// A variable set to an empty text counts as not set, so an empty DISPLAY does not pass for a
// display. getenv gives null for a missing name, so the pointer is tested before its first
// character.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// True when Qt has a window system to connect to: a display, or a platform plugin chosen by
// the environment or by -platform.
bool HasDisplay(const std::vector<std::string>& arguments) {
    // Only the presence of a name or word is tested; no connection is tried here.
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM") ||
           std::ranges::find(arguments, "-platform") != arguments.end();
}

// Words are compared whole, so --help=x does not count as --help.
bool Given(const std::vector<std::string>& arguments,
           std::initializer_list<std::string_view> forms) {
    return std::ranges::any_of(arguments, [&](const std::string& word) {
        return std::ranges::find(forms, word) != forms.end();
    });
}

}  // namespace

std::optional<int> EndBeforeWindow(const std::vector<std::string>& arguments) {
    // Help is looked for before the version, so "--version --help" shows the help.
    if (Given(arguments, {"-h", "--help"})) {
        return WriteStandardOutput(kHelp).has_value() ? 1 : 0;
    }
    if (Given(arguments, {"--version"})) {
        return WriteStandardOutput("mirquet " MIRQUET_VERSION "\n").has_value() ? 1 : 0;
    }
    // The display is checked last, so that help and version are answered on a text console too.
    if (!HasDisplay(arguments)) {
        WriteStandardError(
            "mirquet: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not "
            "set); mirquet-cli runs the conversions without one.\n");
        return 1;
    }
    return std::nullopt;
}

}  // namespace mirquet
