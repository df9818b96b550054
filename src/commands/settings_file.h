// The settings file Mirquet.cfg, the one file the program keeps for itself: three lines, the
// INI file, the separated file and the numbered file last used, and a fourth, the other copy of
// the last sync, once there was one. It lives in the program's folder,
// or in the user's configuration folder where the program's folder cannot be written.
#pragma once

#include <string>

#include "commands/session.h"

namespace mirquet {

// Where the settings file is read and written.
std::string SettingsFilePath(FileSystem& fileSystem, const std::string& programFolder);

// Sets InputIniPath, SeparatedPath, NumberedPath and OtherCopyPath from the lines of the settings
// file, as many as it holds. A missing file sets nothing; one that cannot be read is reported and
// sets nothing.
void ReadSettingsFile(Session& session, const std::string& path);

// Writes the three names and the other copy's where there is one, each followed by CR LF, in place
// of the settings file. A failure is reported; the names stay in memory.
void WriteSettingsFile(Session& session, const std::string& path);

}  // namespace mirquet
