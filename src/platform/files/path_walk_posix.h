// Where a path to be written leads, found one component at a time from an open folder rather
// than by the kernel in one call: each folder is opened without following a link, and a link on
// the way is followed only where the kernel's rule for shared folders would follow it. Another
// user's link planted anywhere in the path, not only at its end, cannot lead a write elsewhere,
// whether or not the kernel enforces that rule itself; and the file is then made, checked and
// replaced relative to the folder found, which a later change of the path cannot move.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/files/descriptor_posix.h"

namespace mirquet {

// Why an output's folder could not be reached, when it is missing: the reason an output in a
// folder that does not exist has always been given.
inline constexpr std::string_view kNoTemporaryFile = "No temporary file can be made in its folder";

// A name in an open folder, and what stands there: nothing for a file still to be made.
struct PlaceInFolder {
    Descriptor folder;  // opened only to reach the names in it
    std::string name;
    std::optional<struct stat> status;
};

// Else why the path is not written there, in the words of a reason.
using PlaceOrRefusal = std::variant<PlaceInFolder, std::string>;

// Walks the path from the root or the working folder. A link in a shared folder (sticky and
// writable by all, such as /tmp) is followed only when it belongs to the running user or to the
// folder's owner; links at the end of the path are followed too, so that the place found is
// where the file itself stands or will stand.
PlaceOrRefusal FindPlace(const std::string& path);

// Opens the folder at the path by the same walk, making each folder on the way that is missing.
std::variant<Descriptor, std::string> OpenOrMakeFolder(const std::string& path);

// The refusal given when the owner of a link or file in the open folder is neither the running
// user nor the folder's owner, and the folder is shared: the kernel protects those links and
// files from being followed or opened for writing by anyone else, and so does this program. Why
// the folder's status cannot be read, when it cannot; else nothing.
std::optional<std::string> RefuseForeign(int folder, uid_t owner, std::string_view refusal);

}  // namespace mirquet
