// The disk on POSIX systems. An output goes to an unnamed temporary file in its target's folder
// (a named one, created exclusively, where the file system has no unnamed files or /proc is
// missing). On commit it takes the replaced file's rights (owner, group, mode, access control
// list, extended attributes), is synced, renamed over the target, and its folder synced, so that
// the target holds its old or its complete new content at every moment, even when the machine
// stops. A target that could not be kept as it was (another owner, several hard links, a file
// this user may not write) is refused, and so is a symbolic link in a shared folder that the
// kernel itself would not follow there.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <utility>
#include <variant>

#include "platform/files/bounded_read.h"
#include "platform/files/disk_file_system.h"
#include "platform/files/file_rights_posix.h"
#include "platform/files/output_buffer.h"
#include "platform/files/paths.h"
#include "platform/files/system_reason.h"

namespace mirquet {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;
constexpr std::size_t kBufferSize = 64 * 1024;
// What a new file asks for; the umask or the folder's default access control list narrows it.
constexpr mode_t kNewFileMode = 0666;
// A replacement is written for its owner alone until it takes the replaced file's rights.
constexpr mode_t kReplacementMode = 0600;

// A file descriptor that is closed with its owner.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

  private:
    int fd_;
};

FileIdentity IdentityOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that an output for a path replaces: where the chain of links ends, and what stands
// there (nothing for a file still to be made).
struct Target {
    std::string path;
    std::optional<struct stat> status;
};

// Else why the output is refused, as a sentence.
using TargetOrRefusal = std::variant<Target, std::string>;

// The refusal given, when the owner of the link or file at the path is another user's in the
// shared folder (sticky and writable by all, such as /tmp) that holds it: neither this user nor
// the folder's owner. The kernel protects those links and files from being followed or opened
// by anyone else, and so does this program. Why the folder's status cannot be read, when it
// cannot; else nothing.
std::optional<std::string> RefuseForeign(const std::string& path, uid_t owner,
                                         std::string_view refusal) {
    struct stat folder {};
    if (::stat(FolderOf(path).c_str(), &folder) != 0) {
        return Because("The status of the file's folder cannot be read", errno);
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    const bool foreign = shared && owner != ::geteuid() && owner != folder.st_uid;
    return foreign ? std::optional<std::string>(refusal) : std::nullopt;
}

// Follows the chain of symbolic links from the path, each resolved relative to the folder of
// the link. A status that cannot be read refuses the output: only "does not exist" means none.
TargetOrRefusal FindTarget(std::string path) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return Target{path, std::nullopt};
            }
            return Because("The file's status cannot be read", errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            return Target{path, status};
        }
        if (auto refusal = RefuseForeign(path, status.st_uid,
                                         "The file is a symbolic link in a shared folder that "
                                         "neither this user nor the folder's owner made, so it "
                                         "is not followed.")) {
            return *refusal;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return Because("The symbolic link cannot be read", length < 0 ? errno : ENAMETOOLONG);
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return std::string("The file is a loop or a chain of too many symbolic links.");
}

// Why the file could not be replaced by one that is the same in all but its content, or nothing.
// A rename would replace a file this user may not write, or split a file of several names.
std::optional<std::string> RefuseToReplace(const Target& target) {
    const struct stat& status = *target.status;
    if (!S_ISREG(status.st_mode)) {
        return "It is not an ordinary file.";
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return "The file is read-only.";
    }
    if (auto refusal = RefuseForeign(target.path, status.st_uid,
                                     "The file belongs to another user in a shared folder, so it "
                                     "is not replaced.")) {
        return refusal;
    }
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
        return "The file is not writable for this user.";
    }
    if (status.st_nlink > 1) {
        return "The file has " + std::to_string(status.st_nlink) +
               " hard links, which replacing it would split.";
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

// A new file beside the target under a fresh temporary name, created exclusively.
struct NamedFile {
    Descriptor file;
    std::string name;
};
NamedFile CreateNamed(const std::string& folder, mode_t mode) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string name = folder + "/" + TemporaryName();
        Descriptor file(::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
        if (file.valid()) {
            return {std::move(file), std::move(name)};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {Descriptor(), std::string()};
}

// Renames without replacing anything, where the file system can; else a plain rename.
bool RenameOverNothing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    return (errno == EINVAL || errno == ENOSYS) && ::rename(from.c_str(), to.c_str()) == 0;
}

class DiskOutputFile final : public OutputFile {
  public:
    // Opens the temporary file for the target; refusal() tells whether that worked.
    explicit DiskOutputFile(Target target)
        : target_(std::move(target.path)),
          folder_(FolderOf(target_)),
          replaced_(target.status),
          buffer_([this](std::string_view bytes) { return writeBlock(bytes); }) {
        const mode_t mode = replaced_ ? kReplacementMode : kNewFileMode;
        // Readable too, so that it can be copied where it cannot be given a name.
        file_.reset(::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (!file_.valid()) {
            // A file system without unnamed files.
            NamedFile named = CreateNamed(folder_, mode);
            openError_ = errno;
            file_ = std::move(named.file);
            temporary_ = std::move(named.name);
        }
    }
    ~DiskOutputFile() override {
        if (!temporary_.empty()) {
            ::unlink(temporary_.c_str());
        }
    }
    DiskOutputFile(const DiskOutputFile&) = delete;
    DiskOutputFile& operator=(const DiskOutputFile&) = delete;

    // Why the output cannot be written, or nothing when it can.
    std::optional<std::string> refusal() const {
        if (!file_.valid()) {
            return Because("No temporary file can be made in its folder", openError_);
        }
        // Found out now rather than after the whole conversion.
        return replaced_ ? TakeOwnerAndGroup(file_.get(), *replaced_) : std::nullopt;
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
            const bool none = ::lstat(target_.c_str(), &now) != 0 && errno == ENOENT;
            return none ? std::variant<Descriptor, std::string>(Descriptor())
                        : std::string(kAppearedSinceCheck);
        }
        Descriptor old(
            ::open(target_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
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
            std::string named = folder_ + "/" + TemporaryName();
            if (::linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                temporary_ = std::move(named);
                return std::nullopt;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        NamedFile copy = CreateNamed(folder_, replaced_ ? kReplacementMode : kNewFileMode);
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
        const bool placed = replaced_ ? ::rename(temporary_.c_str(), target_.c_str()) == 0
                                      : RenameOverNothing(temporary_, target_);
        if (!placed) {
            return errno == EEXIST ? std::string(kAppearedSinceCheck)
                                   : Because("The output cannot be renamed", errno);
        }
        return std::nullopt;
    }

    CommitResult syncFolder() const {
        const Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.valid() || ::fsync(folder.get()) != 0) {
            return {CommitOutcome::NotSynced, Because("Its folder cannot be synced", errno)};
        }
        return {CommitOutcome::Done};
    }

    std::string target_;
    std::string folder_;
    std::optional<struct stat> replaced_;  // the file the output replaces, when there is one
    std::string temporary_;                // the temporary file's name, once it has one
    Descriptor file_;
    int openError_ = 0;   // errno of the temporary file's creation, when it failed
    int writeError_ = 0;  // errno of the write that failed
    OutputBuffer buffer_;
};

NewOutput OutputFor(const std::string& path) {
    TargetOrRefusal found = FindTarget(path);
    if (const auto* refusal = std::get_if<std::string>(&found)) {
        return {nullptr, *refusal};
    }
    Target& target = std::get<Target>(found);
    if (target.status) {
        if (auto refusal = RefuseToReplace(target)) {
            return {nullptr, *refusal};
        }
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
        // A folder has the system's words; another kind of file is the program's refusal.
        reason_ = S_ISDIR(status.st_mode) ? SystemReason(EISDIR) : std::string{};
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
    return OutputFor(path).file != nullptr;  // a trial output, dropped at once
}

NewOutput DiskFileSystem::create(const std::string& path) {
    return OutputFor(path);
}

bool DiskFileSystem::sameFile(const std::string& a, const std::string& b) const {
    const auto first = StatusOf(a);
    const auto second = StatusOf(b);
    return first && second && IdentityOf(*first) == IdentityOf(*second);
}

bool DiskFileSystem::prepareFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(fs::path(folder), error);
    return fs::is_directory(fs::path(folder), error) && canWrite(folder + "/.probe");
}

}  // namespace mirquet
