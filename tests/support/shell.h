// Commands run through the shell in a test's folder, with all of their output captured.
#pragma once

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace mirquet::testing {

struct ShellResult {
    int status = -1;  // the exit status, or -1 when the command did not exit (a signal)
    std::string out;
    std::string err;
};

// The word quoted for the shell.
std::string Quoted(const std::string& word);

// Runs the command line in the folder with standard input from /dev/null, unless the command
// line redirects it itself.
ShellResult RunShell(const TempFolder& folder, const std::string& commandLine);

// Runs the program with the arguments, each quoted for the shell, in the folder.
ShellResult RunProgram(const TempFolder& folder, const std::string& program,
                       const std::vector<std::string>& arguments);

}  // namespace mirquet::testing
