#include "platform/files/path_walk_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/files/system_reason.h"

namespace mirquet {
namespace {

constexpr int kMaxLinks = 40;
// What a new folder asks for; the umask or the parent's default access control list narrows it.
constexpr mode_t kNewFolderMode = 0777;
constexpr std::string_view kForeignLink =
    "The file is a symbolic link in a shared folder that neither this user nor the folder's "
    "owner made, so it is not followed";

// A path being walked: the folder reached so far, and the components still to walk.
struct Walk {
    Descriptor folder;
    std::vector<std::string> pending;  // the next component last
    int links = 0;
};

Descriptor OpenRoot(bool absolute) {
    return Descriptor(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Puts the path's components before those still pending. A path that ends with "/" names a
// folder, so that "." stands in for a last name that must be one.
void PushComponents(std::vector<std::string>& pending, std::string_view path) {
    std::vector<std::string> components;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) {
            components.emplace_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    if (path.ends_with('/')) {
        components.emplace_back(".");
    }
    pending.insert(pending.end(), components.rbegin(), components.rend());
}

// Follows the link of the given status, named in the walk's folder: its target's components
// take its place. Why it is not followed, or nothing.
std::optional<std::string> FollowLink(Walk& walk, const std::string& name,
                                      const struct stat& link) {
    if (++walk.links > kMaxLinks) {
        return "The file is a loop or a chain of too many symbolic links";
    }
    if (auto refusal = RefuseForeign(walk.folder.get(), link.st_uid, kForeignLink)) {
        return refusal;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length =
        ::readlinkat(walk.folder.get(), name.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        return Because("The symbolic link cannot be read", length < 0 ? errno : ENAMETOOLONG);
    }
    target.resize(static_cast<std::size_t>(length));
    if (target.front() == '/') {
        walk.folder = OpenRoot(true);
    }
    PushComponents(walk.pending, target);
    return std::nullopt;
}

// Steps into the folder of that name in the walk's folder, or follows the link of that name;
// a missing folder is made first when asked to. Why neither can be done, or nothing.
std::optional<std::string> Enter(Walk& walk, const std::string& name, bool makeMissing) {
    if (name == ".") {
        return std::nullopt;
    }
    for (bool made = false;; made = true) {
        Descriptor next(::openat(walk.folder.get(), name.c_str(),
                                 O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.valid()) {
            walk.folder = std::move(next);
            return std::nullopt;
        }
        const int error = errno;
        struct stat status {};
        if ((error == ENOTDIR || error == ELOOP) &&
            ::fstatat(walk.folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(status.st_mode)) {
            return FollowLink(walk, name, status);
        }
        const bool mayMake = error == ENOENT && makeMissing && !made;
        if (!mayMake ||
            (::mkdirat(walk.folder.get(), name.c_str(), kNewFolderMode) != 0 && errno != EEXIST)) {
            return error == ENOENT ? Because(std::string(kNoTemporaryFile), error)
                                   : Because("The file's status cannot be read", error);
        }
    }
}

std::variant<Walk, std::string> StartWalk(const std::string& path) {
    Walk walk{OpenRoot(path.starts_with('/')), {}, 0};
    if (!walk.folder.valid()) {
        return Because("The file's status cannot be read", errno);
    }
    PushComponents(walk.pending, path);
    if (walk.pending.empty()) {
        return Because("The file's status cannot be read", ENOENT);
    }
    return walk;
}

}  // namespace

PlaceOrRefusal FindPlace(const std::string& path) {
    auto started = StartWalk(path);
    if (auto* refusal = std::get_if<std::string>(&started)) {
        return std::move(*refusal);
    }
    Walk& walk = std::get<Walk>(started);
    while (!walk.pending.empty()) {
        std::string name = std::move(walk.pending.back());
        walk.pending.pop_back();
        if (!walk.pending.empty()) {
            if (auto refusal = Enter(walk, name, false)) {
                return std::move(*refusal);
            }
            continue;
        }
        struct stat status {};
        if (::fstatat(walk.folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) {
                return PlaceInFolder{std::move(walk.folder), std::move(name), std::nullopt};
            }
            return Because("The file's status cannot be read", errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            return PlaceInFolder{std::move(walk.folder), std::move(name), status};
        }
        if (auto refusal = FollowLink(walk, name, status)) {
            return std::move(*refusal);
        }
    }
    return Because("The file's status cannot be read", ENOENT);  // a link to nothing at all
}

std::variant<Descriptor, std::string> OpenOrMakeFolder(const std::string& path) {
    auto started = StartWalk(path);
    if (auto* refusal = std::get_if<std::string>(&started)) {
        return std::move(*refusal);
    }
    Walk& walk = std::get<Walk>(started);
    while (!walk.pending.empty()) {
        const std::string name = std::move(walk.pending.back());
        walk.pending.pop_back();
        if (auto refusal = Enter(walk, name, true)) {
            return std::move(*refusal);
        }
    }
    return std::move(walk.folder);
}

std::optional<std::string> RefuseForeign(int folder, uid_t owner, std::string_view refusal) {
    struct stat status {};
    if (::fstat(folder, &status) != 0) {
        return Because("The status of the file's folder cannot be read", errno);
    }
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    const bool foreign = shared && owner != ::geteuid() && owner != status.st_uid;
    return foreign ? std::optional<std::string>(refusal) : std::nullopt;
}

}  // namespace mirquet
