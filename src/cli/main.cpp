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

constexpr const char* kSynopsis =
    "Usage: mirquet-cli [-y] format INPUT [OUTPUT]\n"
    "       mirquet-cli [-y] restore INPUT [OUTPUT]\n"
    "       mirquet-cli textconv FILE\n"
    "       mirquet-cli merge [--marker-size N] [--all-sections] BASE OURS THEIRS [OUTPUT]\n"
    "       mirquet-cli --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Commands:\n"
    "  format    sorts the sections and settings of a Wincmd.ini or .BAR file and replaces\n"
    "            menu item numbers with separator lines, for a line-by-line comparison\n"
    "  restore   numbers the menu items of such a separated file again, for the file manager\n"
    "  textconv  formats FILE to standard output for a version-control diff filter: UTF-16\n"
    "            and UTF-8 files as UTF-8, 8-bit files in their own bytes (their code page is\n"
    "            not known); a file that cannot be formatted is written as it is, with the\n"
    "            reason on standard error, so that one odd file never breaks a diff\n"
    "  merge     merges the changes from BASE to OURS and from BASE to THEIRS by the files'\n"
    "            meaning (sections, settings, menu items), for a version-control merge\n"
    "            driver; conflicts are marked with N characters (7 by default); the volatile\n"
    "            sections (histories, panels, window positions) take OURS where both sides\n"
    "            changed them, unless --all-sections is given\n"
    "\n"
    "Without OUTPUT the result goes to standard output. OUTPUT is replaced only when the\n"
    "command has run to its end; a file is never both INPUT and OUTPUT.\n"
    "\n"
    "Options:\n"
    "  -y, --yes      answer Yes to the question asked before a file without a\n"
    "                 [Configuration] or [ButtonBar] header is read or replaced; without it\n"
    "                 the question is asked at a terminal, and answered No (saying so) when\n"
    "                 standard input is not one\n"
    "  -h, --help     show this text\n"
    "      --version  show the version\n"
    "  --             ends the options, so that a file name may begin with -\n"
    "\n"
    "Exit status:\n"
    "  0  the command ran to its end (merge: and found no conflict)\n"
    "  1  a fault, its message on standard error (merge: or conflicts, marked in the output)\n"
    "  2  a usage error\n"
    "\n"
    "Environment:\n"
    "  LC_ALL, LC_COLLATE, LANG  the first of them that is set names the locale whose order\n"
    "                            sorts sections and settings\n"
    "  COMMANDER_INI             the settings file of Total Commander, which sets it for the\n"
    "                            programs it starts; the desktop program mirquet proposes it\n"
    "                            as its first input (mirquet-cli takes its files from its\n"
    "                            arguments)\n";

enum class Mode { Format, Restore, Textconv };

struct Arguments {
    Mode mode = Mode::Format;
    std::string input;
    std::optional<std::string> output;
    bool assumeYes = false;
};

// Names the fault of the command line, with the synopsis and where to read more.
int Usage(const std::string& problem) {
    mirquet::WriteStandardError("mirquet-cli: " + problem + "\n" + kSynopsis +
                                "Try 'mirquet-cli --help' for the commands, options and exit "
                                "codes.\n");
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

// The number of words that a command takes after its name: at least and at most.
struct Operands {
    std::size_t least;
    std::size_t most;
    std::string_view first;  // the name of the first, for "missing ..."
};

std::optional<std::pair<Mode, Operands>> CommandNamed(std::string_view name) {
    if (name == "format") {
        return std::pair{Mode::Format, Operands{1, 2, "INPUT"}};
    }
    if (name == "restore") {
        return std::pair{Mode::Restore, Operands{1, 2, "INPUT"}};
    }
    if (name == "textconv") {
        return std::pair{Mode::Textconv, Operands{1, 1, "FILE"}};
    }
    return std::nullopt;
}

// The arguments, or the exit status when there is nothing to convert.
std::variant<Arguments, int> Parse(const std::vector<std::string>& given) {
    Arguments arguments;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (const std::string& word : given) {
        if (optionsEnded || !word.starts_with("-")) {
            words.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;  // the words after it may begin with "-"
        } else if (word == "--help" || word == "-h") {
            return WriteStandardOutput(std::string(kSynopsis) + kHelp) ? 0 : 1;
        } else if (word == "--version") {
            return WriteStandardOutput("mirquet-cli " MIRQUET_VERSION "\n") ? 0 : 1;
        } else if (word == "--yes" || word == "-y") {
            arguments.assumeYes = true;
        } else {
            return Usage("unknown option " + word);
        }
    }
    if (words.empty()) {
        return Usage("missing command");
    }
    const auto command = CommandNamed(words[0]);
    if (!command) {
        return Usage("unknown command " + words[0]);
    }
    const auto& [mode, operands] = *command;
    if (words.size() - 1 < operands.least) {
        return Usage("missing " + std::string(operands.first));
    }
    if (words.size() - 1 > operands.most) {
        return Usage("too many arguments");
    }
    arguments.mode = mode;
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
