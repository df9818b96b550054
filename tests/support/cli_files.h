// What the end-to-end tests of mirquet-cli on POSIX share: the program run through the shell,
// a small INI file and its formatted form, and the names a folder holds. MIRQUET_CLI is the
// program's path, defined for each of these tests.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/shell.h"
#include "testing/test_session.h"

namespace mirquet::testing {

inline const std::string kIni = CrLf({"[Configuration]", "b=2", "a=1"});
inline const std::string kSeparated = CrLf({"[Configuration]", "a=1", "b=2"});

// The command line that runs mirquet-cli with the arguments.
inline std::string Cli(const std::string& arguments) {
    return Quoted(MIRQUET_CLI) + " " + arguments;
}

// The names in the folder, in order.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace mirquet::testing
