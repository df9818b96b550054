#include "platform/files/file_rights_posix.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <variant>
#include <vector>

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

// Reads a list or a value whose size may change between asking for it and reading it: `read`
// is flistxattr or fgetxattr with the buffer given. Nothing on a failure, with errno set.
template <typename Read>
std::optional<std::string> ReadSized(Read read) {
    while (true) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return bytes;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

// The names of the extended attributes of the open file that this process can see, or why they
// cannot be read. A file system without them has none.
std::variant<std::vector<std::string>, std::string> AttributeNames(int file) {
    const auto list = ReadSized(
        [file](char* buffer, std::size_t size) { return ::flistxattr(file, buffer, size); });
    if (!list) {
        if (errno == ENOTSUP) {
            return std::vector<std::string>{};
        }
        return Because("The file's extended attributes cannot be read", errno);
    }
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list->size();) {
        const std::size_t end = std::min(list->find('\0', start), list->size());
        if (end > start) {
            names.push_back(list->substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

// The attribute's value on the open file; nothing when it has none (or it cannot be read, with
// errno set).
std::optional<std::string> AttributeValue(int file, const std::string& name) {
    return ReadSized([file, &name](char* buffer, std::size_t size) {
        return ::fgetxattr(file, name.c_str(), buffer, size);
    });
}

// Gives `to` every extended attribute of `from`, but those carried by the access control list
// and those that the system's attribute configuration (xattr.conf) says are not to be copied,
// such as the ones only the kernel writes. An attribute that this user may not set (a "security."
// one without the capability, such as another label or a file capability) refuses the
// replacement, unless the new file has it already with the same value. ("trusted." attributes
// are kept by a privileged process; to any other the kernel does not show them at all, neither
// in the list nor by name, so that it cannot tell whether a file has any.) Why one cannot be
// kept, or nothing.
std::optional<std::string> CopyExtendedAttributes(int from, int to) {
    const auto names = AttributeNames(from);
    if (const auto* refusal = std::get_if<std::string>(&names)) {
        return *refusal;
    }
    for (const std::string& name : std::get<std::vector<std::string>>(names)) {
        if (attr_copy_check_permissions(name.c_str(), nullptr) == 0) {
            continue;
        }
        const auto value = AttributeValue(from, name);
        if (!value) {
            if (errno == ENODATA) {
                continue;  // removed since the list was read
            }
            return Because("The file's extended attribute " + name + " cannot be read", errno);
        }
        if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
            const int error = errno;
            if (AttributeValue(to, name) != value) {
                return Because("The file's extended attribute " + name + " cannot be kept", error);
            }
        }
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
        return "The file belongs to another user, and this user cannot keep that owner";
    }
    if (own.st_gid != from.st_gid && ::fchown(to, static_cast<uid_t>(-1), from.st_gid) != 0) {
        return "The file belongs to a group that this user cannot give a file to";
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
    if (auto problem = CopyExtendedAttributes(from, to)) {
        return problem;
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
