// mirquet-cli: the two conversions for scripts and version-control diff filters.
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/console_user_interface.h"
#include "commands/command_flows.h"
#include "platform/disk_file_system.h"

namespace {

constexpr const char* kUsage =
    "Usage: mirquet-cli [--yes] format INPUT [OUTPUT]\n"
    "       mirquet-cli [--yes] restore INPUT [OUTPUT]\n"
    "\n"
    "format   sorts the sections and settings of a Wincmd.ini or .BAR file and replaces menu\n"
    "         item numbers with separator lines, for a line-by-line comparison\n"
    "restore  numbers the menu items of such a separated file again, for the file manager\n"
    "\n"
    "Without OUTPUT the result goes to standard output.\n"
    "  --yes      use files without the INI header without asking\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

struct Arguments {
    mirquet::Command command = mirquet::Command::NumToSep;
    std::string input;
    std::optional<std::string> output;
    bool assumeYes = false;
};

bool StandardInputIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

int Usage(const std::string& problem) {
    std::cerr << "mirquet-cli: " << problem << "\n\n" << kUsage;
    return 2;
}

int Run(const Arguments& arguments) {
    using namespace mirquet;
    WorkState state;
    DiskFileSystem disk;
    TextFiles files(disk);
    ConsoleUserInterface ui(arguments.assumeYes, StandardInputIsTerminal(), std::cin, std::cerr);
    const auto collator = MakeCollator(CollationLocaleName());
    Session session{state, files, ui, *collator};

    if (arguments.output) {
        Convert(session, arguments.command, arguments.input, *arguments.output);
        return state.ErrorFlag == 0 ? 0 : 1;
    }
    const std::string output = Convert(session, arguments.command, arguments.input, ToMemory{});
    if (state.ErrorFlag == 0) {
        std::fwrite(output.data(), 1, output.size(), stdout);
        std::fflush(stdout);
    }
    return state.ErrorFlag == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (word == "--version") {
            std::cout << "mirquet-cli " << MIRQUET_VERSION << "\n";
            return 0;
        }
        if (word == "--yes" || word == "-y") {
            arguments.assumeYes = true;
        } else if (word.starts_with("-")) {
            return Usage("unknown option " + word);
        } else {
            words.push_back(word);
        }
    }
    if (words.size() < 2 || words.size() > 3) {
        return Usage(words.empty() ? "a command is missing"
                                   : "expected a command, INPUT and OUTPUT");
    }
    if (words[0] != "format" && words[0] != "restore") {
        return Usage("unknown command " + words[0]);
    }
    arguments.command =
        words[0] == "format" ? mirquet::Command::NumToSep : mirquet::Command::SepToNum;
    arguments.input = words[1];
    if (words.size() == 3) {
        arguments.output = words[2];
    }
    try {
        return Run(arguments);
    } catch (const std::exception& error) {
        std::cerr << "mirquet-cli: " << error.what() << "\n";
        return 1;
    }
}
