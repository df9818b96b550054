// renumber: the menus of a settings file numbered 1, 2, 3 ... again after its merge conflicts
// were settled by hand, in place or to OUTPUT.
#include <string>

#include "cli/cli_commands.h"
#include "cli/console_output.h"
#include "merge/renumber.h"
#include "platform/files/disk_file_system.h"

namespace mirquet::cli {

int RunRenumber(const Invocation& invocation) {
    const std::string& input = invocation.operands[0];
    const std::string& output = invocation.operands.size() > 1 ? invocation.operands[1] : input;
    DiskFileSystem disk;
    const auto content = disk.read(input);
    if (!content || content->bytes.size() > kFileSizeLimit) {
        const std::string reason = !content ? (disk.failureReason().empty() ? "not an ordinary file"
                                                                            : disk.failureReason())
                                            : "larger than 64 MiB";
        SayFault("cannot read " + input + ": " + reason);
        return 1;
    }
    const Renumbered renumbered = RenumberMenus(content->bytes);
    if (renumbered.markerLine) {
        SayFault(input + " holds an unresolved merge conflict at line " +
                 std::to_string(*renumbered.markerLine) +
                 "; settle the marked blocks before renumbering");
        return 1;
    }
    if (output == input && renumbered.bytes == content->bytes) {
        return 0;  // numbered already: the file stays untouched
    }
    return ReplaceFile(disk, output, renumbered.bytes, "Ending renumber:") ? 0 : 1;
}

}  // namespace mirquet::cli
