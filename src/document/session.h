// What every procedure of the model and the conversions works with: the program's work state,
// its numbered files, the message box for reports and questions, and the collation order. The
// file dialogs and the rest of the desktop belong to the commands (commands/session.h).
#pragma once

#include "document/message_service.h"
#include "document/work_state.h"
#include "platform/collation/collator.h"
#include "platform/files/text_files.h"

namespace mirquet {

struct WorkSession {
    WorkState& state;
    TextFiles& files;
    MessageService& messages;
    const Collator& collator;
};

}  // namespace mirquet
