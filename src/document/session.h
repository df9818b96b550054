// What every procedure of a command works with: the program's work state and the platform's
// services. The program builds one and passes it by reference; so does each test.
#pragma once

#include "document/work_state.h"
#include "platform/collator.h"
#include "platform/text_files.h"
#include "platform/user_interface.h"

namespace mirquet {

struct Session {
    WorkState& state;
    TextFiles& files;
    UserInterface& ui;
    const Collator& collator;
};

}  // namespace mirquet
