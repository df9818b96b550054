// renumber: the menus of a settings file numbered 1, 2, 3 ... again after its merge conflicts
// were settled by hand, in place or to OUTPUT.
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/cli_commands.h"
#include "cli/console_output.h"
#include "document/error_report.h"
#include "document/work_state.h"
#include "merge/renumber.h"
#include "platform/files/disk_file_system.h"
#include "platform/text/file_forms.h"
#include "platform/text/line_splitter.h"

namespace mirquet::cli {
namespace {

// True for a file of more lines than the line store holds, counted as it counts them: the
// renumber takes no file that format and restore refuse for its length.
bool HasTooManyLines(std::string_view bytes) {
    const DecodedFile file = DecodeFile(std::string(bytes));
    const LineEnd lineEnd = file.form.lineEnd;
    return LineCount(file.text, lineEnd, LineEndCount(file.text, lineEnd)) >
           static_cast<std::size_t>(kMaxLines);
}

}  // namespace

int RunRenumber(const Invocation& invocation) {
    const std::string& input = invocation.operands[0];
    const std::string& output = invocation.operands.size() > 1 ? invocation.operands[1] : input;
    DiskFileSystem disk;
    const auto content = ReadWhole(disk, input, "Ending renumber:", "Unable to read the file.");
    if (!content) {
        return 1;
    }
    if (HasTooManyLines(*content)) {
        ShowFault(
            {.title = "Ending renumber:",
             .message = "The input file has more than " + std::to_string(kMaxLines) + " lines.",
             .file = input});
        return 1;
    }
    const Renumbered renumbered = RenumberMenus(*content);
    if (renumbered.markerLine) {
        ShowFault({.title = "Ending renumber:",
                   .message = "The file holds an unresolved merge conflict. Settle the marked "
                              "blocks, then renumber it.",
                   .file = input,
                   // A file read whole holds at most 64 MiB, so its line numbers fit.
                   .lineNumber = static_cast<int32_t>(*renumbered.markerLine)});
        return 1;
    }
    if (output == input && renumbered.bytes == *content) {
        return 0;  // numbered already: the file stays untouched
    }
    return ReplaceFile(disk, output, renumbered.bytes, "Ending renumber:") ? 0 : 1;
}

}  // namespace mirquet::cli
