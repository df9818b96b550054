// What every procedure of a command works with: the work session of the model and the
// conversions, and the whole desktop (file dialogs, the program's folder, ending the program).
// The program builds one and passes it by reference; so does each test.
#pragma once

#include "commands/user_interface.h"
#include "document/session.h"

namespace mirquet {

struct Session : WorkSession {
    UserInterface& ui;
};

}  // namespace mirquet
