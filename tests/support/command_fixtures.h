// What the tests of the command flows share: a program in /opt/mirquet, its settings file, the
// home folder of the first run, and a small Wincmd.ini with its two converted forms.
#pragma once

#include <string>

#include "platform/files/paths.h"
#include "testing/test_session.h"

namespace mirquet::testing::command_fixtures {

inline const std::string kFolder = "/opt/mirquet";

// A file in the program's folder, spelt with the platform's separator.
inline std::string InFolder(const std::string& name) {
    return kFolder + kPathSeparator + name;
}

inline const std::string kSettings = InFolder("Mirquet.cfg");

// The home folder of the tests, where the first run proposes its input (on Windows, the
// program's folder).
inline const std::string kHome = "/home/u";
#ifdef _WIN32
inline const std::string kFirstFolder = kFolder;
#else
inline const std::string kFirstFolder = kHome;
#endif

// A file in the folder, spelt with the platform's separator.
inline std::string In(const std::string& folder, const std::string& name) {
    return folder + kPathSeparator + name;
}

// The variable that names the user's configuration folder, and where the settings file goes
// in the folder it names.
#ifdef _WIN32
inline constexpr const char* kConfigVariable = "APPDATA";
inline constexpr const char* kConfigFolder = "\\Mirquet\\Mirquet.cfg";
#else
inline constexpr const char* kConfigVariable = "XDG_CONFIG_HOME";
inline constexpr const char* kConfigFolder = "/mirquet/Mirquet.cfg";
#endif
inline const std::string kIni = CrLf({"[Configuration]", "b=2", "a=1", "[DirMenu]", "menu1=x"});
inline const std::string kSeparated =
    CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", " ", "menu=x"});
inline const std::string kNumbered =
    CrLf({"[Configuration]", "a=1", "b=2", "[DirMenu]", "menu1=x"});

}  // namespace mirquet::testing::command_fixtures
