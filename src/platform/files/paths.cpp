/*
 * Turns environment variables into the folders the program starts from, and makes and recognises
 * the names of its temporary files. The folder functions read the environment anew on each call
 * and build strings, without checking that a folder exists or making one. An unset variable and an
 * empty one look the same to them, and that emptiness is what sends them to the next choice. The
 * two functions for temporary names share their constants, so that whatever one makes the other
 * accepts.
 */
#include "platform/files/paths.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

#ifdef _WIN32
#include <windows.h>

#include <shlobj.h>

#include "platform/text/text_codecs.h"
#include "platform/text/windows_text.h"
#endif

namespace mirquet {
namespace {

// The search for leftovers on Windows spells this prefix and the suffix out in its own pattern, so
// a change here must be made there too.
constexpr std::string_view kTemporaryPrefix = ".mirquet-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kTemporaryDigits = 12;

std::string Environment(const char* name) {
#ifdef _WIN32
    const wchar_t* value = _wgetenv(Widen(name).c_str());
    return value == nullptr ? std::string{} : Narrow(value);
#else
    const char* value = std::getenv(name);
    return value == nullptr ? std::string{} : std::string(value);
#endif
}

#ifndef _WIN32
// Mirquet's folder in the one that the XDG variable names, else in its place in the home folder.
std::string XdgFolder(const char* variable, std::string_view inHome) {
    const std::string xdg = Environment(variable);
    return (xdg.empty() ? Environment("HOME") + std::string(inHome) : xdg) + "/mirquet";
}
#endif

}  // namespace

std::string TemporaryName() {
    std::random_device random;
    std::string name(kTemporaryPrefix);
    for (std::size_t i = 0; i < kTemporaryDigits; ++i) {
        // The remainder keeps the index within the 36 digits, so that 12 draws give 36^12 possible
        // names, each 25 characters long with prefix and suffix.
        name += kDigits[random() % kDigits.size()];
    }
    return name + std::string(kTemporarySuffix);
}

bool IsTemporaryName(std::string_view name) {
    // The exact length is checked first, so that prefix and suffix cannot overlap and the middle
    // is exactly 12 characters. Leftovers are deleted on the strength of this test, so loosening
    // it puts other files at risk.
    if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size() ||
        !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
        return false;
    }
    const std::string_view digits = name.substr(kTemporaryPrefix.size(), kTemporaryDigits);
    return digits.find_first_not_of(kDigits) == std::string_view::npos;
}

std::string UserConfigFolder() {
#ifdef _WIN32
    return Environment("APPDATA") + "\\Mirquet";
#else
    return XdgFolder("XDG_CONFIG_HOME", "/.config");
#endif
}

std::string UserDataFolder() {
#ifdef _WIN32
    return Environment("LOCALAPPDATA") + "\\Mirquet";
#else
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
#endif
}

std::string CommanderIniVariable() {
    return Environment("COMMANDER_INI");
}

#ifdef _WIN32

std::vector<std::string> DocumentsFolders() {
    wchar_t* folder = nullptr;
    std::vector<std::string> folders;
    if (SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) {
        folders.push_back(Narrow(folder));
    }
    CoTaskMemFree(folder);
    return folders;
}

#else

// The text of the desktop's user-dirs.dirs, empty when there is none. A few hundred bytes are
// all it holds; more is not read.
std::string UserDirsText(const std::string& home) {
    const std::string xdg = Environment("XDG_CONFIG_HOME");
    const std::string config = xdg.empty() ? home + "/.config" : xdg;
    std::ifstream file(config + "/user-dirs.dirs", std::ios::binary);
    std::string text(64 * 1024, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early, and one that did not open gives a count
    // of 0, hence an empty text.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

std::vector<std::string> DocumentsFolders() {
    std::vector<std::string> folders;
    if (const std::string xdg = Environment("XDG_DOCUMENTS_DIR"); !xdg.empty()) {
        folders.push_back(xdg);
    }
    if (const std::string home = Environment("HOME"); !home.empty()) {
        if (const std::string named = DocumentsFolderIn(UserDirsText(home), home); !named.empty()) {
            folders.push_back(named);
        }
        // May repeat the folder just added, as when user-dirs.dirs names "$HOME/Documents";
        // duplicates are not removed.
        folders.push_back(home + "/Documents");
        folders.push_back(home);
    }
    return folders;
}

#endif

std::string DocumentsFolderIn(std::string_view userDirs, const std::string& home) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    constexpr std::string_view kHome = "$HOME";
    std::string folder;
    while (!userDirs.empty()) {
        const std::size_t end = std::min(userDirs.find('\n'), userDirs.size());
        std::string_view line = userDirs.substr(0, end);
        // The last line may lack a newline; the bound then keeps the removal from running past the
        // end.
        userDirs.remove_prefix(std::min(end + 1, userDirs.size()));
        // The key ends with the opening quote, so a line of the key alone also ends with a quote.
        // Without the size check, the length below would wrap around.
        if (!line.starts_with(kKey) || line.size() < kKey.size() + 1 || !line.ends_with('"')) {
            continue;
        }
        line = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        // "$HOME/Texts" with the home folder /home/u gives /home/u/Texts, while "$HOMES/x" is
        // passed over. A later usable line replaces an earlier one.
        if (line.starts_with(kHome) && (line.size() == kHome.size() || line[kHome.size()] == '/')) {
            folder = home + std::string(line.substr(kHome.size()));
        } else if (line.starts_with('/')) {
            folder = std::string(line);
        }
    }
    return folder;
}

std::string HomeFolder() {
#ifdef _WIN32
    return Environment("USERPROFILE");
#else
    return Environment("HOME");
#endif
}

std::string PathFromFileText(std::string text) {
#ifdef _WIN32
    if (!IsValidUtf8(text)) {
        return Narrow(WidenForDisplay(text));
    }
#endif
    return text;
}

}  // namespace mirquet
