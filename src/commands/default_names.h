// The names that a command proposes where the settings file holds none, so that a first run
// works where the program is installed: the file manager's own settings file when it names
// one, never a file in an installed program's folder, and outputs beside the input, or in the
// user's documents where the input's folder cannot be written.
#pragma once

#include <optional>
#include <string>

#include "commands/session.h"

namespace mirquet {

struct DefaultNames {
    std::string input;      // for InputIniPath
    std::string separated;  // for SeparatedPath
    std::string numbered;   // for NumberedPath
};

// The input is the existing file that COMMANDER_INI names, else Wincmd.ini in the home folder
// (in the program's folder on Windows). The outputs, Wincmd.ini_Sep.ini and Wincmd.ini_Num.ini,
// go beside the input (the remembered one where there is one, else the proposed one) where a
// file can be written there, else to the first documents folder (DocumentsFolders) where one
// can.
// The file that COMMANDER_INI names, which the file manager sets for the programs it starts,
// when it names one that exists.
std::optional<std::string> ExistingCommanderIni(FileSystem& fileSystem);

DefaultNames DefaultNamesFor(FileSystem& fileSystem, const std::string& programFolder,
                             const std::string& rememberedInput);

// Gives each empty name of the three its default.
void ApplyDefaults(WorkState& state, FileSystem& fileSystem, const std::string& programFolder);

}  // namespace mirquet
