// mirquet-cli: the two conversions for scripts and version-control diff filters, and the
// three-way merge for version-control merge drivers.
#include <algorithm>
#include <cerrno>
#include <cstring>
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
#include "merge/merge.h"
#include "platform/disk_file_system.h"
#include "platform/standard_streams.h"

namespace {

constexpr const char* kUsage =
    "Usage: mirquet-cli [--yes] format INPUT [OUTPUT]\n"
    "       mirquet-cli [--yes] restore INPUT [OUTPUT]\n"
    "       mirquet-cli textconv FILE\n"
    "       mirquet-cli merge [--marker-size N] [--all-sections] BASE OURS THEIRS [OUTPUT]\n"
    "\n"
    "format    sorts the sections and settings of a Wincmd.ini or .BAR file and replaces menu\n"
    "          item numbers with separator lines, for a line-by-line comparison\n"
    "restore   numbers the menu items of such a separated file again, for the file manager\n"
    "textconv  formats FILE to standard output as UTF-8 text for a version-control diff\n"
    "          filter; a file that cannot be formatted is written as it is, with the reason\n"
    "          on standard error, so that one odd file never breaks a diff\n"
    "merge     merges the changes from BASE to OURS and from BASE to THEIRS by the files'\n"
    "          meaning (sections, settings, menu items), for a version-control merge driver;\n"
    "          conflicts are marked with --marker-size characters (7 by default); the\n"
    "          volatile sections (histories, panels, window positions) take OURS where both\n"
    "          sides changed them, unless --all-sections is given; exit status 0 clean,\n"
    "          1 conflicts or a fault, 2 usage\n"
    "\n"
    "Without OUTPUT the result goes to standard output.\n"
    "  --yes      use files without the INI header without asking\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "  --         ends the options, so that a file name may begin with -\n";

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

// The bytes of the file, or nothing after saying why on standard error. A file over the size
// limit is not read whole, so it is not merged at all.
std::optional<std::string> ReadForMerge(const mirquet::FileSystem& disk, const std::string& role,
                                        const std::string& path) {
    errno = 0;
    auto content = disk.read(path);
    std::string reason;
    if (!content) {
        reason = errno != 0 ? std::strerror(errno) : "not an ordinary file";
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
    if (files.size() < 3 || files.size() > 4) {
        return Usage("merge takes BASE, OURS, THEIRS and an optional OUTPUT");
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
            return WriteStandardOutput(kUsage) ? 0 : 1;
        }
        return ParseMerge({given.begin() + 1, given.end()});
    }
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
