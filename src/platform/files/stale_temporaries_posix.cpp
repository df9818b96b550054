#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <memory>

#include "platform/files/paths.h"
#include "platform/files/stale_temporaries.h"

namespace mirquet {
namespace {

struct FolderClose {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// True for a file that this user's run left: this user's own ordinary file of one link, last
// written longer ago than the limit. (A run stopped for longer than that while it held such a
// file finds it gone when it commits, and fails, leaving its target as it was.)
bool IsStale(const struct stat& status, std::time_t now) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1 && status.st_uid == ::geteuid() &&
           now - status.st_mtime > kStaleAfter.count();
}

}  // namespace

void RemoveStaleTemporaries(int folder) {
    // The folder is open only to reach the names in it: a readable descriptor lists them.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) {
        return;
    }
    const std::unique_ptr<DIR, FolderClose> entries(::fdopendir(listed));
    if (!entries) {
        ::close(listed);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(entries.get())) {
        struct stat status {};
        if (IsTemporaryName(entry->d_name) &&
            ::fstatat(listed, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            IsStale(status, now)) {
            ::unlinkat(listed, entry->d_name, 0);
        }
    }
}

}  // namespace mirquet
