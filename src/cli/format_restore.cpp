// format and restore: the desktop's two commands on the files the command line names, without
// its dialogs and settings file.
#include <optional>
#include <string>
#include <utility>

#include "cli/cli_commands.h"
#include "cli/console_output.h"
#include "cli/console_program.h"
#include "commands/command_flows.h"

namespace mirquet::cli {
namespace {

// Converts INPUT by the command to OUTPUT, or to standard output as it is written.
int RunConversion(const Invocation& invocation, Command command) {
    ConsoleProgram program(invocation.has("--yes"));
    OutputTarget target = ToStream{WriteOutput};
    if (invocation.operands.size() > 1) {
        target = invocation.operands[1];
    }
    Convert(program.session, command, invocation.operands[0], std::move(target));
    return program.services.state.ErrorFlag == 0 ? 0 : 1;
}

}  // namespace

int RunFormat(const Invocation& invocation) {
    return RunConversion(invocation, Command::NumToSep);
}

int RunRestore(const Invocation& invocation) {
    return RunConversion(invocation, Command::SepToNum);
}

}  // namespace mirquet::cli
