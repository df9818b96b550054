// mirquet-cli: the two conversions for scripts and version-control diff filters.
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/console_user_interface.h"
#include "commands/command_flows.h"
#include "commands/program_services.h"
#include "commands/text_for_diff.h"
#include "platform/standard_streams.h"

namespace {

constexpr const char* kUsage =
    "Usage: mirquet-cli [--yes] format INPUT [OUTPUT]\n"
    "       mirquet-cli [--yes] restore INPUT [OUTPUT]\n"
    "       mirquet-cli textconv FILE\n"
    "\n"
    "format    sorts the sections and settings of a Wincmd.ini or .BAR file and replaces menu\n"
    "          item numbers with separator lines, for a line-by-line comparison\n"
    "restore   numbers the menu items of such a separated file again, for the file manager\n"
    "textconv  formats FILE to standard output as UTF-8 text for a version-control diff\n"
    "          filter; a file that cannot be formatted is written as it is, with the reason\n"
    "          on standard error, so that one odd file never breaks a diff\n"
    "\n"
    "Without OUTPUT the result goes to standard output.\n"
    "  --yes      use files without the INI header without asking\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "  --         ends the options, so that a file name may begin with -\n";

enum class Mode { Format, Restore, Textconv };

struct Arguments {
    Mode mode = Mode::Format;
    std::string input;
    std::optional<std::string> output;
    bool assumeYes = false;
};

int Usage(const std::string& problem) {
    mirquet::WriteStandardError("mirquet-cli: " + problem + "\n\n" + kUsage);
    return 2;
}

// Writes the bytes to standard output. False, after saying why on standard error, when they
// did not all arrive.
bool WriteStandardOutput(std::string_view bytes) {
    const auto failure = mirquet::WriteStandardOutput(bytes);
    if (failure) {
        mirquet::WriteStandardError("mirquet-cli: cannot write to standard output: " + *failure +
                                    "\n");
    }
    return !failure;
}

// The program's state and services for one run.
struct Program {
    explicit Program(bool assumeYes)
        : ui(assumeYes, mirquet::StandardInputIsTerminal(), std::cin, mirquet::WriteStandardError) {
    }

    mirquet::ProgramServices services;
    mirquet::ConsoleUserInterface ui;
    mirquet::Session session = services.sessionWith(ui);
};

int Run(const Arguments& arguments) {
    using namespace mirquet;
    Program program(arguments.assumeYes || arguments.mode == Mode::Textconv);
    const Command command = arguments.mode == Mode::Restore ? Command::SepToNum : Command::NumToSep;
    if (arguments.output) {
        Convert(program.session, command, arguments.input, *arguments.output);
        return program.services.state.ErrorFlag == 0 ? 0 : 1;
    }
    if (arguments.mode == Mode::Textconv) {
        const auto text = TextForDiff(program.session, arguments.input);
        return text && WriteStandardOutput(*text) ? 0 : 1;
    }
    const std::string output = Convert(program.session, command, arguments.input, ToMemory{});
    return program.services.state.ErrorFlag == 0 && WriteStandardOutput(output) ? 0 : 1;
}

// The arguments, or the exit status when there is nothing to convert.
std::variant<Arguments, int> Parse(const std::vector<std::string>& given) {
    Arguments arguments;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (const std::string& word : given) {
        if (optionsEnded) {
            words.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;  // the words after it may begin with "-"
            continue;
        }
        if (word == "--help" || word == "-h") {
            return WriteStandardOutput(kUsage) ? 0 : 1;
        }
        if (word == "--version") {
            return WriteStandardOutput("mirquet-cli " MIRQUET_VERSION "\n") ? 0 : 1;
        }
        if (word == "--yes" || word == "-y") {
            arguments.assumeYes = true;
        } else if (word.starts_with("-")) {
            return Usage("unknown option " + word);
        } else {
            words.push_back(word);
        }
    }
    if (words.empty()) {
        return Usage("a command is missing");
    }
    if (words[0] == "textconv") {
        if (words.size() != 2) {
            return Usage("textconv takes exactly one FILE");
        }
        arguments.mode = Mode::Textconv;
    } else if (words.size() < 2 || words.size() > 3) {
        return Usage("expected a command, INPUT and OUTPUT");
    } else if (words[0] == "format" || words[0] == "restore") {
        arguments.mode = words[0] == "format" ? Mode::Format : Mode::Restore;
    } else {
        return Usage("unknown command " + words[0]);
    }
    arguments.input = words[1];
    if (words.size() == 3) {
        arguments.output = words[2];
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = Parse(mirquet::CommandLineArguments(argc, argv));
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    try {
        return Run(std::get<Arguments>(parsed));
    } catch (const std::exception& error) {
        mirquet::WriteStandardError(std::string("mirquet-cli: ") + error.what() + "\n");
        return 1;
    }
}
