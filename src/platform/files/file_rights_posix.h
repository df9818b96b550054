// A file's rights on POSIX systems (owner, group, mode, access control list and extended
// attributes) carried over to the file that replaces it, so that a replacement gives no one more
// or less access than the file had.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace mirquet {

// Gives the open file `to` the owner and group of a file with the status `from`. Why that cannot
// be done, as a reason is shown, or nothing when it is done.
std::optional<std::string> TakeOwnerAndGroup(int to, const struct stat& from);

// Gives the open file `to` all the rights of the open file `from`: owner and group, extended
// attributes, access control list and mode. Why one of them cannot be kept, as a reason is
// shown, or nothing when all are.
std::optional<std::string> CopyRights(int from, int to);

}  // namespace mirquet
