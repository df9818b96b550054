// mirquet-cli's command line, read by one parser from one table of commands: each command's name,
// synopsis, operands, the options it takes and the function that runs it. Options may stand
// before or after the command's name, "--name=value" beside "--name value"; "--" ends the options
// of every command, --help and --version included, so that a file name may begin with "-".
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace mirquet::cli {

struct Invocation;

// An option: its long name, a short one or none, and for an option that takes a value the
// value's name in the synopsis, the test it must pass and the rule said when it does not.
struct Option {
    std::string_view name;
    std::string_view shortName{};
    std::string_view value{};
    bool (*valid)(std::string_view){};
    std::string_view rule{};
};

// A command: its name, what follows "mirquet-cli " in its synopsis, its operands' names (the
// first `least` of them required, the first `inputs` of them files it reads whole), the long
// names of the options it takes, and its work, which returns the exit status.
struct CommandEntry {
    std::string_view name;
    std::string_view synopsis;
    std::vector<std::string_view> operands{};
    std::size_t least = 0;
    std::size_t inputs = 0;
    std::vector<std::string_view> options{};
    int (*run)(const Invocation&) = nullptr;
};

// A command as the words gave it: its operands (without its name) and its options by long name,
// each with its value ("" for a flag), in the order given.
struct Invocation {
    const CommandEntry* command = nullptr;
    std::vector<std::string> operands{};
    std::vector<std::pair<std::string_view, std::string>> options{};

    bool has(std::string_view option) const;
    // The value given last for the option, or nothing when it was not given.
    std::optional<std::string> value(std::string_view option) const;
    // The value given last for an option whose test takes only numbers that an int holds, or
    // otherwise when it was not given.
    int number(std::string_view option, int otherwise) const;
};

// What the command line knows: its commands, every option any of them takes, and the text that
// --help shows after the synopsis.
struct CommandLine {
    std::span<const CommandEntry> commands;
    std::span<const Option> options;
    std::string_view help;
};

// The invocation the words name, or the exit status when there is nothing to run: 0 after
// --help or --version, 2 after a usage error said on standard error (1 when standard output
// failed).
std::variant<Invocation, int> Parse(const CommandLine& line, const std::vector<std::string>& words);

// The usage of every command, one line each, as the help and every usage error begin.
std::string Synopsis(std::span<const CommandEntry> commands);

}  // namespace mirquet::cli
