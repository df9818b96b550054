/*
 * Builds one POSIX shell line, runs it with std::system and returns the exit status with both
 * output streams, which pass through temporary files. RunProgram quotes its words and hands the
 * line to RunShell.
 */
#include "support/shell.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace mirquet::testing {

// A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
// reopens them: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

ShellResult RunShell(const TempFolder& folder, const std::string& commandLine) {
    // The captured output lives beside the folder, so that the folder holds the test's files
    // alone.
    const std::string out = folder.path().string() + ".stdout";
    const std::string err = folder.path().string() + ".stderr";
    // The parentheses make the redirections cover the whole command line, even when it holds
    // several commands.
    const std::string line = "cd " + Quoted(folder.path().string()) + " && ( " + commandLine +
                             " ) < /dev/null > " + Quoted(out) + " 2> " + Quoted(err);
    const int status = std::system(line.c_str());
    ShellResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, {}};
    const auto slurp = [](const std::string& path) {
        std::string bytes;
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
                bytes.append(buffer, got);
            }
            std::fclose(file);
        }
        // Removed once read, so that a run leaves nothing beside the folder.
        std::filesystem::remove(path);
        return bytes;
    };
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

ShellResult RunProgram(const TempFolder& folder, const std::string& program,
                       const std::vector<std::string>& arguments) {
    std::string command = Quoted(program);
    for (const auto& argument : arguments) {
        command += " " + Quoted(argument);
    }
    return RunShell(folder, command);
}

}  // namespace mirquet::testing
