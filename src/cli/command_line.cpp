/*
 * Turns the words of the command line into an Invocation, or into an exit status when nothing is
 * to run. Parse goes through the words once, setting operands and options apart, and only then
 * takes the first operand as the command and checks options and operand counts against its table
 * entry. The result points into the tables of commands and options, so these must outlive it. A
 * command's code then reads its options through has, value and number.
 */
#include "cli/command_line.h"

#include <algorithm>

#include "cli/console_output.h"
#include "document/error_report.h"
#include "platform/files/standard_streams.h"

namespace mirquet::cli {
namespace {

// Names the fault of the command line, with the synopsis and where to read more.
int Usage(std::span<const CommandEntry> commands, std::string_view problem) {
    // The problem may quote a word of any length from the user, so it alone is shortened.
    WriteStandardError("mirquet-cli: " + Shortened(problem) + "\n" + Synopsis(commands) +
                       "Try 'mirquet-cli --help' for the commands, options and exit codes.\n");
    return 2;
}

const Option* OptionNamed(std::span<const Option> options, std::string_view word) {
    const auto found = std::find_if(options.begin(), options.end(), [&](const Option& option) {
        // Without the test for an empty short name, an empty word would match every option that
        // has none.
        return word == option.name || (!option.shortName.empty() && word == option.shortName);
    });
    return found == options.end() ? nullptr : &*found;
}

const CommandEntry* CommandNamed(std::span<const CommandEntry> commands, std::string_view name) {
    const auto found =
        std::find_if(commands.begin(), commands.end(),
                     [&](const CommandEntry& command) { return command.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

// An option as given, before its command is known: which it is and the word that named it.
struct GivenOption {
    const Option* option;
    std::string word;
    std::string value;
};

}  // namespace

bool Invocation::has(std::string_view option) const {
    return value(option).has_value();
}

std::optional<std::string> Invocation::value(std::string_view option) const {
    std::optional<std::string> found;
    // The loop runs on after a match, so that the last one wins: after "--name=1 --name=2" the
    // value is 2.
    for (const auto& [name, value] : options) {
        if (name == option) {
            found = value;
        }
    }
    return found;
}

int Invocation::number(std::string_view option, int otherwise) const {
    const std::optional<std::string> given = value(option);
    // std::stoi throws on text that is no number; the option's test in Parse has to rule that out
    // beforehand.
    return given ? std::stoi(*given) : otherwise;
}

std::string Synopsis(std::span<const CommandEntry> commands) {
    std::string text;
    for (const CommandEntry& command : commands) {
        text += (text.empty() ? "Usage: " : "       ");
        text += "mirquet-cli " + std::string(command.synopsis) + "\n";
    }
    return text + "       mirquet-cli --help | --version\n";
}

std::variant<Invocation, int> Parse(const CommandLine& line,
                                    const std::vector<std::string>& words) {
    std::vector<std::string> operands;
    std::vector<GivenOption> given;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" is an operand, and so is a second "--", since the first has already ended the
        // options.
        if (optionsEnded || word == "-" || !word.starts_with("-")) {
            operands.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Answered as soon as it is reached: an unknown option before it is still an error, but an
        // unknown command is not, as commands are looked up after the loop.
        if (word == "--help" || word == "-h") {
            return WriteOutput(Synopsis(line.commands) + std::string(line.help)) ? 0 : 1;
        }
        if (word == "--version") {
            return WriteOutput("mirquet-cli " MIRQUET_VERSION "\n") ? 0 : 1;
        }
        // Only long options are split, at the first "=": "--name=a=b" gives the name "--name" and
        // the value "a=b".
        const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
        const std::string name = word.substr(0, equals);
        const Option* option = OptionNamed(line.options, name);
        if (option == nullptr || (option->value.empty() && equals != std::string::npos)) {
            return Usage(line.commands, "unknown option " + word);
        }
        std::string value;
        if (!option->value.empty()) {
            const bool inWord = equals != std::string::npos;
            if (!inWord && i + 1 == words.size()) {
                return Usage(line.commands, name + " " + std::string(option->rule));
            }
            // The next word is taken whatever it looks like, even "--help", and the increment
            // keeps the loop from reading it again.
            value = inWord ? word.substr(equals + 1) : words[++i];
            // An option that names a value must also have a test in the table, as it is called
            // here unchecked.
            if (!option->valid(value)) {
                return Usage(line.commands, name + " " + std::string(option->rule));
            }
        }
        given.push_back({option, word, std::move(value)});
    }
    if (operands.empty()) {
        return Usage(line.commands, "missing command");
    }
    const CommandEntry* command = CommandNamed(line.commands, operands.front());
    if (command == nullptr) {
        return Usage(line.commands, "unknown command " + operands.front());
    }
    Invocation invocation{.command = command, .operands = {operands.begin() + 1, operands.end()}};
    // This check waits until now because options may stand before the command that decides whether
    // they are allowed.
    for (const GivenOption& option : given) {
        const auto& taken = command->options;
        if (std::find(taken.begin(), taken.end(), option.option->name) == taken.end()) {
            return Usage(line.commands,
                         "unknown option " + option.word + " for " + std::string(command->name));
        }
        invocation.options.emplace_back(option.option->name, option.value);
    }
    if (invocation.operands.size() < command->least) {
        // The count given is also the index of the first missing name: with one operand of two
        // required, operands[1] is named. This needs least to be no more than the number of names.
        return Usage(line.commands,
                     "missing " + std::string(command->operands[invocation.operands.size()]));
    }
    if (invocation.operands.size() > command->operands.size()) {
        return Usage(line.commands, "too many arguments");
    }
    return invocation;
}

}  // namespace mirquet::cli
