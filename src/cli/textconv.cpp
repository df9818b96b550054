// textconv: a settings file as a version-control diff filter shows it, asking nothing.
#include "cli/cli_commands.h"
#include "cli/console_output.h"
#include "cli/console_program.h"
#include "commands/text_for_diff.h"
#include "document/error_report.h"
#include "platform/files/standard_streams.h"

namespace mirquet::cli {

int RunTextconv(const Invocation& invocation) {
    ConsoleProgram program(/*assumeYes=*/true);
    const DiffText shown = TextForDiff(program.session, invocation.operands[0]);
    if (!shown.note.empty()) {
        // A long name is cut already; the whole line is too, as every line of a note is.
        WriteStandardError("mirquet-cli textconv: " + Shortened(shown.note) + "\n");
    }
    return shown.text && WriteOutput(*shown.text) ? 0 : 1;
}

}  // namespace mirquet::cli
