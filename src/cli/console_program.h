// The program's state and services for one run of a command that converts through the command
// flows: the work state and files of ProgramServices, and the terminal as the user interface.
#pragma once

#include <iostream>

#include "cli/console_user_interface.h"
#include "commands/program_services.h"
#include "platform/files/standard_streams.h"

namespace mirquet::cli {

struct ConsoleProgram {
    // With assumeYes the questions are answered Yes without being asked.
    explicit ConsoleProgram(bool assumeYes)
        : ui(assumeYes, StandardInputIsTerminal(), std::cin, WriteStandardError) {}

    ProgramServices services;
    ConsoleUserInterface ui;
    Session session = services.sessionWith(ui);
};

}  // namespace mirquet::cli
