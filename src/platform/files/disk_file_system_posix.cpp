// The disk on POSIX systems. An output's path is walked one folder at a time (path_walk_posix.h),
// so that no link is followed that the kernel's rule for shared folders would not follow, and
// the output is made, checked and put in place relative to the folder reached. It goes to an
// unnamed temporary file there (a named one, created exclusively, where the file system has no
// unnamed files or /proc is missing). On commit it takes the replaced file's rights (owner,
// group, mode, access control list, extended attributes), is synced, renamed over the target,
// and its folder synced, so that the target holds its old or its complete new content at every
// moment, even when the machine stops. A target that could not be kept as it was (another
// owner, several hard links, a file this user may not write, an attribute this user may not
// set) is refused. Before an output is made, the running user's stale temporary files in its
// folder are removed (stale_temporaries.h).
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>
#include <variant>

#include "platform/files/bounded_read.h"
#include "platform/files/descriptor_posix.h"
#include "platform/files/disk_file_system.h"
#include "platform/files/file_rights_posix.h"
#include "platform/files/output_buffer.h"
#include "platform/files/path_walk_posix.h"
#include "platform/files/paths.h"
#include "platform/files/stale_temporaries.h"
#include "platform/files/system_reason.h"

namespace mirquet {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// What a new file asks for; the umask or the folder's default access control list narrows it.
constexpr mode_t kNewFileMode = 0666;
// A replacement is written for its owner alone until it takes the replaced file's rights.
constexpr mode_t kReplacementMode = 0600;

FileIdentity IdentityOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// Why the file could not be replaced by one that is the same in all but its content, or nothing.
// A rename would replace a file this user may not write, or split a file of several names.
std::optional<std::string> RefuseToReplace(const PlaceInFolder& target) {
    const struct stat& status = *target.status;
    if (!S_ISREG(status.st_mode)) {
        return "It is not an ordinary file";
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return "The file is read-only";
    }
    if (auto refusal = RefuseForeign(target.folder.get(), status.st_uid,
                                     "The file belongs to another user in a shared folder, so it "
                                     "is not replaced")) {
        return refusal;
    }
    if (::faccessat(target.folder.get(), target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        return "The file is not writable for this user";
    }
    if (status.st_nlink > 1) {
        return "The file has " + std::to_string(status.st_nlink) +
               " hard links, which replacing it would split";
    }
    return std::nullopt;
}

// Writes everything, going on after interruptions. False on a failure, with errno set.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            errno = written == 0 ? EIO : errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Copies the whole file `from` into the file `to`. False on a failure, with errno set.
bool CopyAll(int from, int to) {
    std::string block(kBufferSize, '\0');
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(from, block.data(), block.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        if (!WriteAll(to, std::string_view(block).substr(0, static_cast<std::size_t>(got)))) {
            return false;
        }
        offset += got;
    }
}

// A new file in the open folder under a fresh temporary name, created exclusively.
struct NamedFile {
    Descriptor file;
    std::string name;
};
NamedFile CreateNamed(int folder, mode_t mode) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string name = TemporaryName();
        Descriptor file(
            ::openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
        if (file.valid()) {
            return {std::move(file), std::move(name)};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {Descriptor(), std::string()};
}

// Renames within the open folder without replacing anything, where the file system can; else a
// plain rename.
bool RenameOverNothing(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    return (errno == EINVAL || errno == ENOSYS) &&
           ::renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}

class DiskOutputFile final : public OutputFile {
  public:
    // Opens the temporary file for the target; refusal() tells whether that worked.
    explicit DiskOutputFile(PlaceInFolder target)
        : folder_(std::move(target.folder)),
          target_(std::move(target.name)),
          replaced_(target.status),
          buffer_([this](std::string_view bytes) { return writeBlock(bytes); }) {
        const mode_t mode = replaced_ ? kReplacementMode : kNewFileMode;
        // Readable too, so that it can be copied where it cannot be given a name.
        file_.reset(::openat(folder_.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (!file_.valid()) {
            // A file system without unnamed files.
            NamedFile named = CreateNamed(folder_.get(), mode);
            openError_ = errno;
            file_ = std::move(named.file);
            temporary_ = std::move(named.name);
        }
    }
    ~DiskOutputFile() override {
        if (!temporary_.empty()) {
            ::unlinkat(folder_.get(), temporary_.c_str(), 0);
        }
    }
    DiskOutputFile(const DiskOutputFile&) = delete;
    DiskOutputFile& operator=(const DiskOutputFile&) = delete;

    // Why the output cannot be written, or nothing when it can.
    std::optional<std::string> refusal() const {
        if (!file_.valid()) {
            return Because(std::string(kNoTemporaryFile), openError_);
        }
        if (!replaced_) {
            return std::nullopt;
        }
        // Rights that cannot be kept are found out now, on trial, rather than after the whole
        // conversion; the commit gives them again, as the file has them then.
        auto replaced = targetAsChecked();
        if (auto* refusal = std::get_if<std::string>(&replaced)) {
            return std::move(*refusal);
        }
        return CopyRights(std::get<Descriptor>(replaced).get(), file_.get());
    }

    void write(std::string_view bytes) override { buffer_.write(bytes); }

    std::optional<FileIdentity> replaces() const override {
        return replaced_ ? std::optional(IdentityOf(*replaced_)) : std::nullopt;
    }

    // The rights are taken over and the data synced while the output has no name yet, so that
    // it is named only just before the rename: a run killed at any other moment leaves nothing.
    CommitResult commit() override {
        if (!buffer_.flush()) {
            return failed(Because("The output cannot be written", writeError_));
        }
        auto replaced = targetAsChecked();
        if (const auto* refusal = std::get_if<std::string>(&replaced)) {
            return failed(*refusal);
        }
        const int old = std::get<Descriptor>(replaced).get();
        if (auto problem = finish(old)) {
            return failed(*problem);
        }
        if (auto problem = name(old)) {
            return failed(*problem);
        }
        if (auto problem = putInPlace()) {
            return failed(*problem);
        }
        file_.reset();
        temporary_.clear();
        return syncFolder();
    }

  private:
    bool writeBlock(std::string_view bytes) {
        if (WriteAll(file_.get(), bytes)) {
            return true;
        }
        writeError_ = errno;
        return false;
    }

    static CommitResult failed(std::string reason) {
        return {CommitOutcome::Failed, std::move(reason)};
    }

    // The file that stands at the target now, opened to take over its rights: it must be the one
    // the output was made for. For a new file none may have appeared, and nothing is opened.
    std::variant<Descriptor, std::string> targetAsChecked() const {
        struct stat now {};
        if (!replaced_) {
            const bool none =
                ::fstatat(folder_.get(), target_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 &&
                errno == ENOENT;
            return none ? std::variant<Descriptor, std::string>(Descriptor())
                        : std::string(kAppearedSinceCheck);
        }
        Descriptor old(::openat(folder_.get(), target_.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        const int error = errno;
        if (!old.valid() && error != ENOENT && error != ELOOP) {
            return Because("The file cannot be opened to take over its rights", error);
        }
        if (!old.valid() || ::fstat(old.get(), &now) != 0 ||
            !(IdentityOf(now) == IdentityOf(*replaced_))) {
            return std::string(kReplacedSinceCheck);
        }
        return old;
    }

    // Gives the output the rights of the replaced file (when there is one: old is open) and
    // syncs it.
    std::optional<std::string> finish(int old) const {
        if (old >= 0) {
            if (auto problem = CopyRights(old, file_.get())) {
                return problem;
            }
        }
        if (::fsync(file_.get()) != 0) {
            return Because("The output cannot be synced", errno);
        }
        return std::nullopt;
    }

    // Gives the unnamed file a name beside the target through /proc; where that fails, copies
    // it into an exclusive named file, finished like the output. Why neither worked, or nothing.
    std::optional<std::string> name(int old) {
        if (!temporary_.empty()) {
            return std::nullopt;
        }
        const std::string fdPath = "/proc/self/fd/" + std::to_string(file_.get());
        for (int attempt = 0; attempt < 10; ++attempt) {
            std::string named = TemporaryName();
            if (::linkat(AT_FDCWD, fdPath.c_str(), folder_.get(), named.c_str(),
                         AT_SYMLINK_FOLLOW) == 0) {
                temporary_ = std::move(named);
                return std::nullopt;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        NamedFile copy = CreateNamed(folder_.get(), replaced_ ? kReplacementMode : kNewFileMode);
        if (!copy.file.valid()) {
            return Because("The output cannot be given a name", errno);
        }
        temporary_ = std::move(copy.name);  // removed with the output from now on
        if (!CopyAll(file_.get(), copy.file.get())) {
            return Because("The output cannot be given a name", errno);
        }
        file_ = std::move(copy.file);
        return finish(old);
    }

    // Renames the named output over the target; a new file only where none has appeared.
    std::optional<std::string> putInPlace() {
        const bool placed = replaced_ ? ::renameat(folder_.get(), temporary_.c_str(), folder_.get(),
                                                   target_.c_str()) == 0
                                      : RenameOverNothing(folder_.get(), temporary_, target_);
        if (!placed) {
            return errno == EEXIST ? std::string(kAppearedSinceCheck)
                                   : Because("The output cannot be renamed", errno);
        }
        return std::nullopt;
    }

    CommitResult syncFolder() const {
        const Descriptor folder(::openat(folder_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.valid() || ::fsync(folder.get()) != 0) {
            return {CommitOutcome::NotSynced, Because("Its folder cannot be synced", errno)};
        }
        return {CommitOutcome::Done};
    }

    Descriptor folder_;                    // the target's folder, reached by the walk
    std::string target_;                   // the target's name in it
    std::optional<struct stat> replaced_;  // the file the output replaces, when there is one
    std::string temporary_;                // the temporary file's name, once it has one
    Descriptor file_;
    int openError_ = 0;   // errno of the temporary file's creation, when it failed
    int writeError_ = 0;  // errno of the write that failed
    OutputBuffer buffer_;
};

// A new output for the path, or why there is none. A trial output leaves the folder as it is;
// a real one first removes the running user's stale temporary files there.
NewOutput OutputFor(const std::string& path, bool trial) {
    PlaceOrRefusal found = FindPlace(path);
    if (auto* refusal = std::get_if<std::string>(&found)) {
        return {nullptr, std::move(*refusal)};
    }
    PlaceInFolder& target = std::get<PlaceInFolder>(found);
    if (target.status) {
        if (auto refusal = RefuseToReplace(target)) {
            return {nullptr, *refusal};
        }
    }
    if (!trial) {
        RemoveStaleTemporaries(target.folder.get());
    }
    auto output = std::make_unique<DiskOutputFile>(std::move(target));
    if (auto refusal = output->refusal()) {
        return {nullptr, *refusal};
    }
    return {std::move(output)};
}

// What stands at the path, following links; nothing when nothing does.
std::optional<struct stat> StatusOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status;
}

// Reads up to count bytes, going on after interruptions; nothing on a failure.
std::optional<std::size_t> ReadSome(int fd, char* buffer, std::size_t count) {
    while (true) {
        const ssize_t got = ::read(fd, buffer, count);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

}  // namespace

bool DiskFileSystem::isFile(const std::string& path) const {
    const auto status = StatusOf(path);
    return status && S_ISREG(status->st_mode);
}

std::optional<std::uint64_t> DiskFileSystem::size(const std::string& path) const {
    const auto status = StatusOf(path);
    if (!status || !S_ISREG(status->st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status->st_size);
}

std::optional<FileContent> DiskFileSystem::read(const std::string& path) const {
    reason_.clear();
    // Non-blocking, so that a FIFO put in the file's place cannot hold the program.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0) {
        reason_ = LastSystemReason();
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        // A folder has the system's words; another kind of file the program's own.
        reason_ = S_ISDIR(status.st_mode) ? SystemReason(EISDIR) : "It is not an ordinary file";
        return std::nullopt;
    }
    auto bytes = ReadBounded(
        static_cast<std::uint64_t>(status.st_size),
        [&file](char* buffer, std::size_t count) { return ReadSome(file.get(), buffer, count); });
    if (!bytes) {
        reason_ = LastSystemReason();
        return std::nullopt;
    }
    return FileContent{std::move(*bytes), IdentityOf(status)};
}

bool DiskFileSystem::canWrite(const std::string& path) const {
    return OutputFor(path, true).file != nullptr;  // a trial output, dropped at once
}

NewOutput DiskFileSystem::create(const std::string& path) {
    return OutputFor(path, false);
}

bool DiskFileSystem::sameFile(const std::string& a, const std::string& b) const {
    const auto first = StatusOf(a);
    const auto second = StatusOf(b);
    return first && second && IdentityOf(*first) == IdentityOf(*second);
}

bool DiskFileSystem::prepareFolder(const std::string& folder) {
    return std::holds_alternative<Descriptor>(OpenOrMakeFolder(folder)) &&
           canWrite(folder + "/.probe");
}

std::string DiskFileSystem::absolutePath(const std::string& path) const {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : path;
}

}  // namespace mirquet
