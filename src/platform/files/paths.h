// Paths as the platform spells them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mirquet {

// The platform's own separator between a folder and a name in a path.
inline constexpr char kPathSeparator =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

// A path as a text file holds it, for the program, which holds paths in UTF-8: as it is where
// it is UTF-8; on Windows other bytes are read in the system's ANSI code page, in which earlier
// versions wrote them.
std::string PathFromFileText(std::string text);

// A short name for a temporary file that no other run is likely to choose, short enough that
// a name of any length beside it stays within the file system's limit.
std::string TemporaryName();

// True for a name that TemporaryName() could have given: ".mirquet-", 12 digits or lower-case
// letters, ".tmp".
bool IsTemporaryName(std::string_view name);

// The user's own folder for the program's settings: %APPDATA%\Mirquet on Windows, else
// $XDG_CONFIG_HOME/mirquet or ~/.config/mirquet.
std::string UserConfigFolder();

// The user's own folder for the program's data: %LOCALAPPDATA%\Mirquet on Windows, else
// $XDG_DATA_HOME/mirquet or ~/.local/share/mirquet.
std::string UserDataFolder();

// The file that Total Commander names in COMMANDER_INI for the programs it starts: its own
// settings file. Empty when the variable is not set.
std::string CommanderIniVariable();

// Where the user keeps documents, best first: on Windows the known folder Documents; elsewhere
// $XDG_DOCUMENTS_DIR where it is set, the documents folder that user-dirs.dirs names (in
// $XDG_CONFIG_HOME, else ~/.config; the desktop's own name for it, often a translated one),
// ~/Documents and the home folder. Folders that the system does not name are left out; none of
// them need exist.
std::vector<std::string> DocumentsFolders();

// The documents folder that the text of a user-dirs.dirs file names in its XDG_DOCUMENTS_DIR
// line ("$HOME/..." or an absolute path, in double quotes), with $HOME as the home folder given.
// Empty when it names none.
std::string DocumentsFolderIn(std::string_view userDirs, const std::string& home);

// The user's home folder: %USERPROFILE% on Windows, else $HOME. Empty when it is not set.
std::string HomeFolder();

}  // namespace mirquet
