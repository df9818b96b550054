#include "platform/files/file_rights_posix.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <sys/acl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/files/system_reason.h"

namespace mirquet {
namespace {

struct AclFree {
    void operator()(void* acl) const { acl_free(acl); }
};
using Acl = std::unique_ptr<std::remove_pointer_t<acl_t>, AclFree>;

// The access control list of `from` on `to`. A file system without them has none on either
// file, and the mode alone carries the rights.
std::optional<std::string> CopyAccessControlList(int from, int to) {
    const Acl acl(acl_get_fd(from));
    if (!acl) {
        return errno == ENOTSUP
                   ? std::nullopt
                   : std::optional(Because("The file's access rights cannot be read", errno));
    }
    if (acl_set_fd(to, acl.get()) != 0) {
        return Because("The file's access control list cannot be kept", errno);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> TakeOwnerAndGroup(int to, const struct stat& from) {
    struct stat own {};
    if (::fstat(to, &own) != 0) {
        return Because("The new file's status cannot be read", errno);
    }
    // Only a privileged process may give a file away, and only to a group its user is in.
    if (own.st_uid != from.st_uid && ::fchown(to, from.st_uid, static_cast<gid_t>(-1)) != 0) {
        return "The file belongs to another user, and this user cannot keep that owner.";
    }
    if (own.st_gid != from.st_gid && ::fchown(to, static_cast<uid_t>(-1), from.st_gid) != 0) {
        return "The file belongs to a group that this user cannot give a file to.";
    }
    return std::nullopt;
}

std::optional<std::string> CopyRights(int from, int to) {
    struct stat status {};
    if (::fstat(from, &status) != 0) {
        return Because("The file's status cannot be read", errno);
    }
    if (auto problem = TakeOwnerAndGroup(to, status)) {
        return problem;
    }
    // The access control list is carried below: attr_copy_fd leaves it out by default.
    if (attr_copy_fd(nullptr, from, nullptr, to, nullptr, nullptr) != 0) {
        return Because("The file's extended attributes cannot be kept", errno);
    }
    if (auto problem = CopyAccessControlList(from, to)) {
        return problem;
    }
    // Last, for a change of owner clears the set-user-ID and set-group-ID bits. With an access
    // control list the group bits are its mask, which the list just set to the same.
    if (::fchmod(to, status.st_mode & 07777) != 0) {
        return Because("The file's mode cannot be kept", errno);
    }
    return std::nullopt;
}

}  // namespace mirquet
