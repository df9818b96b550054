// mirquet-cli: the two conversions for scripts and version-control diff filters, and the
// three-way merge for version-control merge drivers.
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/console_user_interface.h"
#include "commands/command_flows.h"
#include "commands/program_services.h"
#include "commands/text_for_diff.h"
#include "merge/merge.h"
#include "platform/files/disk_file_system.h"
#include "platform/files/standard_streams.h"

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

enum class Mode { Format, Restore, Textconv, Merge };

struct MergeArguments {
    std::string base;
    std::string ours;
    std::string theirs;
    mirquet::MergeOptions options;
};

struct Arguments {
    Mode mode = Mode::Format;
    std::string input;
    std::optional<std::string> output;
    bool assumeYes = false;
    MergeArguments merge;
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

// The bytes of the file, or nothing after saying why on standard error. A file over the size
// limit is not read whole, so it is not merged at all.
std::optional<std::string> ReadForMerge(const mirquet::FileSystem& disk, const std::string& role,
                                        const std::string& path) {
    auto content = disk.read(path);
    std::string reason;
    if (!content) {
        reason = disk.failureReason().empty() ? "not an ordinary file" : disk.failureReason();
    } else if (content->bytes.size() > mirquet::kFileSizeLimit) {
        reason = "larger than 64 MiB";
    } else {
        return std::move(content->bytes);
    }
    mirquet::WriteStandardError("mirquet-cli: cannot read the " + role + " file " + path + ": " +
                                reason + "\n");
    return std::nullopt;
}

// Merges the three files to the output, or to standard output: 0 clean, 1 conflicts or a fault.
int RunMerge(const MergeArguments& merge, const std::optional<std::string>& output) {
    using namespace mirquet;
    DiskFileSystem disk;
    const auto base = ReadForMerge(disk, "BASE", merge.base);
    const auto ours = ReadForMerge(disk, "OURS", merge.ours);
    const auto theirs = ReadForMerge(disk, "THEIRS", merge.theirs);
    // OURS that is also the output is marked whole rather than left looking merged.
    const bool oursIsOutput = output && disk.sameFile(*output, merge.ours);
    if (!ours || ((!base || !theirs) && !oursIsOutput)) {
        return 1;
    }
    const MergeResult result = base && theirs ? MergeFiles(*base, *ours, *theirs, merge.options)
                                              : MarkedUnmerged(*ours, merge.options);
    for (const std::string& note : result.notes) {
        WriteStandardError("mirquet-cli: " + note + "\n");
    }
    if (!output) {
        return WriteStandardOutput(result.bytes) && !result.conflicted ? 0 : 1;
    }
    const NewOutput file = disk.create(*output);
    CommitResult committed{CommitOutcome::Failed, file.refusal};
    if (file.file) {
        file.file->write(result.bytes);
        committed = file.file->commit();
    }
    if (committed.outcome == CommitOutcome::NotSynced) {
        WriteStandardError(
            "mirquet-cli: " + *output +
            " has its new content, but it may not survive a power cut: " + committed.reason + "\n");
        return 1;
    }
    if (committed.outcome != CommitOutcome::Done) {
        const std::string reason = committed.reason.empty() ? "unknown reason" : committed.reason;
        WriteStandardError("mirquet-cli: cannot write " + *output + ": " + reason + "\n");
        return 1;
    }
    return result.conflicted || !base || !theirs ? 1 : 0;
}

int Run(const Arguments& arguments) {
    using namespace mirquet;
    if (arguments.mode == Mode::Merge) {
        return RunMerge(arguments.merge, arguments.output);
    }
    Program program(arguments.assumeYes || arguments.mode == Mode::Textconv);
    const Command command = arguments.mode == Mode::Restore ? Command::SepToNum : Command::NumToSep;
    if (arguments.mode == Mode::Textconv) {  // takes no OUTPUT
        const auto text = TextForDiff(program.session, arguments.input);
        return text && WriteStandardOutput(*text) ? 0 : 1;
    }
    OutputTarget target = ToStream{WriteStandardOutput};
    if (arguments.output) {
        target = *arguments.output;
    }
    Convert(program.session, command, arguments.input, std::move(target));
    return program.services.state.ErrorFlag == 0 ? 0 : 1;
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

// The arguments of the merge command (given without the word "merge"), or the exit status.
std::variant<Arguments, int> ParseMerge(const std::vector<std::string>& given) {
    Arguments arguments;
    arguments.mode = Mode::Merge;
    std::vector<std::string> files;
    bool options = true;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string& word = given[i];
        if (!options) {
            files.push_back(word);
        } else if (word == "--") {
            options = false;
        } else if (word == "--all-sections") {
            arguments.merge.options.allSections = true;
        } else if (word == "--marker-size") {
            const bool valid = i + 1 < given.size() && !given[i + 1].empty() &&
                               given[i + 1].size() <= 4 &&
                               given[i + 1].find_first_not_of("0123456789") == std::string::npos;
            const int size = valid ? std::stoi(given[i + 1]) : 0;
            if (size < 1) {
                return Usage("--marker-size takes a number from 1 to 9999");
            }
            arguments.merge.options.markerSize = size;
            ++i;
        } else if (word.starts_with("-") && word != "-") {
            return Usage("unknown option " + word);
        } else {
            files.push_back(word);
        }
    }
    constexpr std::string_view kFiles[] = {"BASE", "OURS", "THEIRS"};
    if (files.size() < 3) {
        return Usage("missing " + std::string(kFiles[files.size()]));
    }
    if (files.size() > 4) {
        return Usage("too many arguments");
    }
    arguments.merge.base = files[0];
    arguments.merge.ours = files[1];
    arguments.merge.theirs = files[2];
    if (files.size() == 4) {
        arguments.output = files[3];
    }
    return arguments;
}

// The arguments, or the exit status when there is nothing to convert.
std::variant<Arguments, int> Parse(const std::vector<std::string>& given) {
    Arguments arguments;
    std::vector<std::string> words;
    if (!given.empty() && given[0] == "merge") {
        if (std::find(given.begin(), given.end(), "--help") != given.end()) {
            return WriteStandardOutput(std::string(kSynopsis) + kHelp) ? 0 : 1;
        }
        return ParseMerge({given.begin() + 1, given.end()});
    }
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
