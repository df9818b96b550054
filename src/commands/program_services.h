// What every Mirquet program builds once at its start, whichever user interface it shows: the
// work state, the files on disk and the collation order of the user's locale. The desktop
// programs and the command-line tool each add their user interface and bind all into a Session.
#pragma once

#include <memory>

#include "commands/session.h"
#include "platform/files/disk_file_system.h"

namespace mirquet {

struct ProgramServices {
    ProgramServices();

    WorkState state;
    DiskFileSystem disk;
    TextFiles files{disk};
    std::unique_ptr<Collator> collator;

    // The session of these services with the user interface, which must outlive it.
    Session sessionWith(UserInterface& ui);
};

}  // namespace mirquet
