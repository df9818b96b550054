// mirquet-cli: the two conversions for scripts and version-control diff filters, and the
// three-way merge for version-control merge drivers. This file only reads the command line by
// its table of commands and runs the one it names.
#include <array>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <variant>

#include "cli/cli_commands.h"
#include "cli/command_line.h"
#include "cli/console_output.h"
#include "platform/files/standard_streams.h"

namespace {

using mirquet::cli::CommandEntry;
using mirquet::cli::Invocation;
using mirquet::cli::Option;

// True for a number above 0 of at most `digits` digits: a marker size (4) or a code page (5).
template <std::size_t digits>
bool IsPositiveNumber(std::string_view value) {
    // Leading zeros count towards the length: with 4 digits "0007" passes, "00007" is too long,
    // and "0000" fails the last test, as it has no digit but 0. The length limit also bounds the
    // value, at most 99999 for 5 digits, so it fits a 32-bit integer. Whether a code page of that
    // number exists is not tested here.
    return !value.empty() && value.size() <= digits &&
           value.find_first_not_of("0123456789") == std::string_view::npos &&
           value.find_first_not_of('0') != std::string_view::npos;
}

// Choices in sync.cpp compares the value with "this" only and takes anything else as the other
// side, so a misspelt side must not get past this test.
bool IsSide(std::string_view value) {
    return value == "this" || value == "other";
}

// An entry with a value name also has the test for its value and the rule that says what the value
// must be; --yes and --all-sections are plain flags and have none of these. The commands ask for
// an option by its full name, as in invocation.has("--yes"), and kCommands lists it by the same
// text, so a renamed option has to change in all these places together.
const std::array kOptions{
    Option{.name = "--yes", .shortName = "-y"},
    Option{.name = "--all-sections"},
    Option{.name = "--marker-size",
           .value = "N",
           .valid = IsPositiveNumber<4>,
           .rule = "takes a number from 1 to 9999"},
    Option{.name = "--code-page",
           .value = "N",
           .valid = IsPositiveNumber<5>,
           .rule = "takes a Windows code page number, such as 1251"},
    Option{
        .name = "--prefer", .value = "this|other", .valid = IsSide, .rule = "takes this or other"},
};

// The run functions index their required operands without looking at the count, so least must
// cover each index read that way: RunMerge reads files[0] to files[2] and has 3, while it tests
// the size before it takes files[3] as OUTPUT. The inputs come first among the operands, and their
// number tells NotEnoughMemory which operands to measure. An option that a run function asks for
// belongs in its options list, spelt as in kOptions. RunTextconv answers Yes to the questions with
// or without --yes.
const std::array kCommands{
    CommandEntry{.name = "format",
                 .synopsis = "[-y] format INPUT [OUTPUT]",
                 .operands = {"INPUT", "OUTPUT"},
                 .least = 1,
                 .inputs = 1,
                 .options = {"--yes"},
                 .run = mirquet::cli::RunFormat},
    CommandEntry{.name = "restore",
                 .synopsis = "[-y] restore INPUT [OUTPUT]",
                 .operands = {"INPUT", "OUTPUT"},
                 .least = 1,
                 .inputs = 1,
                 .options = {"--yes"},
                 .run = mirquet::cli::RunRestore},
    CommandEntry{.name = "textconv",
                 .synopsis = "textconv FILE",
                 .operands = {"FILE"},
                 .least = 1,
                 .inputs = 1,
                 .options = {"--yes"},
                 .run = mirquet::cli::RunTextconv},
    CommandEntry{.name = "merge",
                 .synopsis = "merge [--marker-size N] [--all-sections] [--code-page N] BASE OURS "
                             "THEIRS [OUTPUT]",
                 .operands = {"BASE", "OURS", "THEIRS", "OUTPUT"},
                 .least = 3,
                 .inputs = 3,
                 .options = {"--marker-size", "--all-sections", "--code-page"},
                 .run = mirquet::cli::RunMerge},
    CommandEntry{.name = "renumber",
                 .synopsis = "renumber FILE [OUTPUT]",
                 .operands = {"FILE", "OUTPUT"},
                 .least = 1,
                 .inputs = 1,
                 .run = mirquet::cli::RunRenumber},
    CommandEntry{.name = "sync",
                 .synopsis =
                     "sync [--yes] [--prefer this|other] [--all-sections] [--code-page N] THIS "
                     "OTHER",
                 .operands = {"THIS", "OTHER"},
                 .least = 2,
                 .inputs = 2,
                 .options = {"--yes", "--prefer", "--all-sections", "--code-page"},
                 .run = mirquet::cli::RunSync},
};

// This text is kept by hand beside kCommands and kOptions, so a new command, option or changed
// default needs its words here too. The exit statuses are a promise to scripts: the run functions
// return only 0 or 1, and merge returns 1 for conflicts even though it has written its output.
constexpr std::string_view kHelp =
    "\n"
    "Commands:\n"
    "  format    sorts the sections and settings of a Wincmd.ini or .BAR file and replaces\n"
    "            menu item numbers with separator lines, for a line-by-line comparison\n"
    "  restore   numbers the menu items of such a separated file again, for the file manager\n"
    "  textconv  formats FILE to standard output for a version-control diff filter: UTF-16\n"
    "            and UTF-8 files as UTF-8, 8-bit files in their own bytes (their code page is\n"
    "            not known); LF line ends always (the text is a view for a diff, not a\n"
    "            file); a file that cannot be formatted is written as it is, with one line on\n"
    "            standard error, so that one odd file never breaks a diff, and a file with a\n"
    "            merge's conflict markers as it is, without a word\n"
    "  merge     merges the changes from BASE to OURS and from BASE to THEIRS by the files'\n"
    "            meaning (sections, settings, menu items), for a version-control merge\n"
    "            driver; conflicts are marked with N characters (7 by default); the volatile\n"
    "            sections (histories, panels, window positions) take OURS where both sides\n"
    "            changed them, unless --all-sections is given; where 8-bit and Unicode\n"
    "            versions meet, --code-page N names the 8-bit ones' code page\n"
    "  renumber  numbers every menu and button bar of FILE 1, 2, 3 ... in the order its\n"
    "            items stand and sets the button count, in place or to OUTPUT, after a\n"
    "            merge's conflicts were settled; a file with conflict markers is refused\n"
    "  sync      brings two copies of one file together, THIS (this PC's) and OTHER (another\n"
    "            PC's, or a copy on a USB stick or in a cloud folder), and writes the result\n"
    "            to both, each in its own form; the result of the pair's last sync is the\n"
    "            base of the merge, kept in the user's data folder with the last 5 previous\n"
    "            contents of each copy; each conflict is answered at the terminal, or all of\n"
    "            them by --prefer; the volatile sections stay each copy's own unless\n"
    "            --all-sections is given; --code-page N names the code page of an 8-bit\n"
    "            copy where the other is Unicode; says what changed in each copy on\n"
    "            standard output\n"
    "\n"
    "Without OUTPUT the result goes to standard output (renumber: back to FILE). OUTPUT is\n"
    "replaced only when the command has run to its end; a file is never both INPUT and\n"
    "OUTPUT, but for renumber, which replaces FILE itself the same way.\n"
    "\n"
    "Options:\n"
    "  -y, --yes      answer Yes to the questions asked before a file without a\n"
    "                 [Configuration] or [ButtonBar] header is read or replaced, before\n"
    "                 lines that Total Commander ignores are kept with the line above them,\n"
    "                 and before the first sync of two copies; without it a question is\n"
    "                 asked at a terminal, and answered No (saying so) when standard input\n"
    "                 is not one\n"
    "  -h, --help     show this text\n"
    "      --version  show the version\n"
    "  --             ends the options, so that a file name may begin with -; an option that\n"
    "                 takes a value may also be given as --name=value\n"
    "\n"
    "Exit status:\n"
    "  0  the command ran to its end (merge: and found no conflict; sync: both copies\n"
    "     written)\n"
    "  1  a fault, its message on standard error (merge: or conflicts, marked in the output;\n"
    "     sync: or conflicts left unanswered, and neither copy written)\n"
    "  2  a usage error\n"
    "\n"
    "Environment:\n"
    "  LC_ALL, LC_COLLATE, LANG  the first of them that is set names the locale whose order\n"
    "                            sorts sections and settings\n"
    "  COMMANDER_INI             the settings file of Total Commander, which sets it for the\n"
    "                            programs it starts; the desktop program mirquet proposes it\n"
    "                            as its first input (mirquet-cli takes its files from its\n"
    "                            arguments)\n";

}  // namespace

// The three steps are to parse, to run the chosen command and to turn what it throws into a
// message and a status. A command's own faults are shown where they happen and come back only as
// its return value.
int main(int argc, char** argv) {
    const mirquet::cli::CommandLine line{kCommands, kOptions, kHelp};
    const auto parsed = mirquet::cli::Parse(line, mirquet::CommandLineArguments(argc, argv));
    // Parsing gives either an exit status or a command to run. A status means that nothing is left
    // to do, and it is passed on unchanged; status 2 can only come this way, as no run function
    // returns it.
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    // Bound outside the try block, because the handler for exhausted memory still needs the
    // operands. The reference points into parsed, which lives until main returns.
    const Invocation& invocation = std::get<Invocation>(parsed);
    try {
        return invocation.command->run(invocation);
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, from which std::bad_alloc
        // derives, or it would never be reached. By now the command's local buffers have been
        // released by unwinding, which leaves room to build the message.
        return mirquet::cli::NotEnoughMemory(invocation);
    } catch (const std::exception& error) {
        // Other standard exceptions end with the same status as a fault that a command reports
        // itself. SayFault shortens the text and puts the program's name in front.
        mirquet::cli::SayFault(error.what());
        return 1;
    }
}
