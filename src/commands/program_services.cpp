#include "commands/program_services.h"

#include "platform/files/standard_streams.h"

namespace mirquet {

ProgramServices::ProgramServices() : collator(MakeCollator(CollationLocaleName())) {
    // An output past the file size limit is reported as a failed write, not killed by a signal.
    IgnoreFileSizeLimitSignal();
}

Session ProgramServices::sessionWith(UserInterface& ui) {
    return Session{{state, files, ui, *collator}, ui};
}

}  // namespace mirquet
