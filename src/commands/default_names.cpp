#include "commands/default_names.h"

#include "platform/files/paths.h"

namespace mirquet {
namespace {

constexpr std::string_view kInput = "Wincmd.ini";
constexpr std::string_view kSeparated = "Wincmd.ini_Sep.ini";
constexpr std::string_view kNumbered = "Wincmd.ini_Num.ini";

std::string InFolder(const std::string& folder, std::string_view name) {
    return folder + kPathSeparator + std::string(name);
}

// The program's folder when an output can be written there, else the first documents folder
// where one can; the program's folder again when none can.
std::string OutputFolder(FileSystem& fileSystem, const std::string& programFolder) {
    if (fileSystem.canWrite(InFolder(programFolder, kSeparated))) {
        return programFolder;
    }
    for (const std::string& folder : DocumentsFolders()) {
        if (fileSystem.canWrite(InFolder(folder, kSeparated))) {
            return folder;
        }
    }
    return programFolder;
}

}  // namespace

DefaultNames DefaultNamesFor(FileSystem& fileSystem, const std::string& programFolder) {
    const std::string commanderIni = CommanderIniVariable();
    const std::string outputs = OutputFolder(fileSystem, programFolder);
    return {.input = !commanderIni.empty() && fileSystem.isFile(commanderIni)
                         ? commanderIni
                         : InFolder(programFolder, kInput),
            .separated = InFolder(outputs, kSeparated),
            .numbered = InFolder(outputs, kNumbered)};
}

void ApplyDefaults(WorkState& state, FileSystem& fileSystem, const std::string& programFolder) {
    if (!state.InputIniPath.empty() && !state.SeparatedPath.empty() &&
        !state.NumberedPath.empty()) {
        return;  // remembered names always win, and need no look at the disk
    }
    DefaultNames defaults = DefaultNamesFor(fileSystem, programFolder);
    for (auto [name, value] : {std::pair{&state.InputIniPath, &defaults.input},
                               std::pair{&state.SeparatedPath, &defaults.separated},
                               std::pair{&state.NumberedPath, &defaults.numbered}}) {
        if (name->empty()) {
            *name = std::move(*value);
        }
    }
}

}  // namespace mirquet
