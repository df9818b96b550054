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

// The folder of the path: the text before its last separator (either on Windows).
std::string FolderOf(const std::string& path) {
#ifdef _WIN32
    const std::size_t end = path.find_last_of("\\/");
#else
    const std::size_t end = path.rfind('/');
#endif
    return end == std::string::npos ? std::string(".") : path.substr(0, end);
}

// Where the input is proposed when nothing names one: the program's folder on Windows, where a
// copy of the program in each working folder is the custom; elsewhere the home folder, or the
// current folder where no home is set, as an installed program's folder (/usr/bin) is no place
// for a user's files.
std::string InputFolder([[maybe_unused]] const std::string& programFolder) {
#ifdef _WIN32
    return programFolder;
#else
    const std::string home = HomeFolder();
    return home.empty() ? std::string(".") : home;
#endif
}

// The input's folder when an output can be written there, else the first documents folder
// where one can; the input's folder again when none can.
std::string OutputFolder(FileSystem& fileSystem, const std::string& input) {
    const std::string inputFolder = FolderOf(input);
    if (fileSystem.canWrite(InFolder(inputFolder, kSeparated))) {
        return inputFolder;
    }
    for (const std::string& folder : DocumentsFolders()) {
        if (fileSystem.canWrite(InFolder(folder, kSeparated))) {
            return folder;
        }
    }
    return inputFolder;
}

}  // namespace

std::optional<std::string> ExistingCommanderIni(FileSystem& fileSystem) {
    std::string commanderIni = CommanderIniVariable();
    if (commanderIni.empty() || !fileSystem.isFile(commanderIni)) {
        return std::nullopt;
    }
    return commanderIni;
}

DefaultNames DefaultNamesFor(FileSystem& fileSystem, const std::string& programFolder,
                             const std::string& rememberedInput) {
    std::string input =
        ExistingCommanderIni(fileSystem).value_or(InFolder(InputFolder(programFolder), kInput));
    const std::string outputs =
        OutputFolder(fileSystem, rememberedInput.empty() ? input : rememberedInput);
    return {.input = std::move(input),
            .separated = InFolder(outputs, kSeparated),
            .numbered = InFolder(outputs, kNumbered)};
}

void ApplyDefaults(WorkState& state, FileSystem& fileSystem, const std::string& programFolder) {
    if (!state.InputIniPath.empty() && !state.SeparatedPath.empty() &&
        !state.NumberedPath.empty()) {
        return;  // remembered names always win, and need no look at the disk
    }
    DefaultNames defaults = DefaultNamesFor(fileSystem, programFolder, state.InputIniPath);
    for (auto [name, value] : {std::pair{&state.InputIniPath, &defaults.input},
                               std::pair{&state.SeparatedPath, &defaults.separated},
                               std::pair{&state.NumberedPath, &defaults.numbered}}) {
        if (name->empty()) {
            *name = std::move(*value);
        }
    }
}

}  // namespace mirquet
