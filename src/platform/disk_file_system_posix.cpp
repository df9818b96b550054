// The disk on POSIX systems. An output is written to an unnamed temporary file in its target's
// folder (a named one where the file system has no unnamed files), created exclusively and
// readable by its owner alone; on commit it gets the replaced file's mode and owner, is synced,
// renamed over the target and its folder synced, so that the target holds its old or its
// complete new content at every moment, even when the machine stops.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <utility>

#include "platform/disk_file_system.h"
#include "platform/output_buffer.h"
#include "platform/paths.h"
#include "platform/system_reason.h"

namespace mirquet {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;
constexpr std::size_t kBufferSize = 64 * 1024;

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

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that a write to the path reaches: the end of its chain of symbolic links, each
// resolved relative to the folder of the link. Nothing for a loop or an endless chain.
std::optional<std::string> EndOfLinkChain(std::string path) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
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
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class DiskOutputFile final : public OutputFile {
  public:
    // Opens the temporary file for the target; isOpen() tells whether that worked.
    explicit DiskOutputFile(std::string target)
        : target_(std::move(target)),
          folder_(FolderOf(target_)),
          buffer_([this](std::string_view bytes) { return WriteAll(file_.get(), bytes); }) {
        file_.reset(::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (file_.valid()) {
            return;
        }
        // A file system without unnamed files: a named one, created exclusively.
        for (int attempt = 0; attempt < 10 && !file_.valid(); ++attempt) {
            const std::string name = folder_ + "/" + TemporaryName();
            file_.reset(::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
            if (file_.valid()) {
                temporary_ = name;
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    ~DiskOutputFile() override {
        if (!temporary_.empty()) {
            ::unlink(temporary_.c_str());
        }
    }
    DiskOutputFile(const DiskOutputFile&) = delete;
    DiskOutputFile& operator=(const DiskOutputFile&) = delete;

    bool isOpen() const { return file_.valid(); }

    void write(std::string_view bytes) override { buffer_.write(bytes); }

    bool commit() override {
        errno = 0;
        if (!buffer_.flush() || !takeOverTarget() || ::fsync(file_.get()) != 0 || !putInPlace()) {
            reason_ = LastSystemReason();
            return false;
        }
        file_.reset();
        temporary_.clear();
        if (!syncFolder()) {
            reason_ = LastSystemReason();
            return false;
        }
        return true;
    }

    std::string failureReason() const override { return reason_; }

  private:
    // The mode of the file it replaces, or the mode of a new file; the owner and group of the
    // replaced file where the process may give them.
    bool takeOverTarget() {
        struct stat old {};
        if (::stat(target_.c_str(), &old) != 0) {
            return ::fchmod(file_.get(), NewFileMode()) == 0;
        }
        if (::fchown(file_.get(), old.st_uid, old.st_gid) != 0) {
            // Only a privileged process may give a file away: the group alone, else neither.
            [[maybe_unused]] const int ignored =
                ::fchown(file_.get(), static_cast<uid_t>(-1), old.st_gid);
        }
        return ::fchmod(file_.get(), old.st_mode & 07777) == 0;
    }

    // Gives the unnamed file a name beside the target, and renames it over the target.
    bool putInPlace() {
        if (temporary_.empty()) {
            const std::string fdPath = "/proc/self/fd/" + std::to_string(file_.get());
            for (int attempt = 0; attempt < 10 && temporary_.empty(); ++attempt) {
                const std::string name = folder_ + "/" + TemporaryName();
                if (::linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
                    0) {
                    temporary_ = name;
                } else if (errno != EEXIST) {
                    return false;
                }
            }
            if (temporary_.empty()) {
                return false;
            }
        }
        return ::rename(temporary_.c_str(), target_.c_str()) == 0;
    }

    bool syncFolder() const {
        const Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return folder.valid() && ::fsync(folder.get()) == 0;
    }

    std::string target_;
    std::string folder_;
    std::string temporary_;  // the temporary file's name, once it has one
    std::string reason_;     // why the commit failed
    Descriptor file_;
    OutputBuffer buffer_;
};

// What stands at the path, following links; nothing when nothing does.
std::optional<struct stat> StatusOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status;
}

// True when an output may take the place of what stands at the path: nothing, or a regular
// file that is not read-only (a rename would replace a read-only file all the same). When not,
// the reason is the system's words for it, where there are any.
bool MayReplace(const std::string& target, std::string& reason) {
    const auto status = StatusOf(target);
    if (!status) {
        reason = LastSystemReason();
        return errno == ENOENT;
    }
    if (S_ISDIR(status->st_mode)) {
        reason = SystemReason(EISDIR);
    } else if (S_ISREG(status->st_mode) && (status->st_mode & S_IWUSR) == 0) {
        reason = SystemReason(EACCES);
    }
    return S_ISREG(status->st_mode) && (status->st_mode & S_IWUSR) != 0;
}

// A new output for the path, or nothing with the system's words for why, where there are any.
std::unique_ptr<DiskOutputFile> OutputFor(const std::string& path, std::string& reason) {
    reason.clear();
    const auto target = EndOfLinkChain(path);
    if (!target) {
        reason = SystemReason(ELOOP);
        return nullptr;
    }
    if (!MayReplace(*target, reason)) {
        return nullptr;
    }
    reason.clear();
    errno = 0;
    auto output = std::make_unique<DiskOutputFile>(*target);
    if (!output->isOpen()) {
        reason = LastSystemReason();
        return nullptr;
    }
    return output;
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

std::optional<std::string> DiskFileSystem::read(const std::string& path) const {
    reason_.clear();
    // Non-blocking, so that a FIFO put in the file's place cannot hold the program.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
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
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + kBufferSize);  // the file grew meanwhile
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            reason_ = LastSystemReason();
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

bool DiskFileSystem::canWrite(const std::string& path) const {
    std::string reason;
    return OutputFor(path, reason) != nullptr;  // a trial output, dropped at once
}

std::unique_ptr<OutputFile> DiskFileSystem::create(const std::string& path) {
    return OutputFor(path, reason_);
}

bool DiskFileSystem::sameFile(const std::string& a, const std::string& b) const {
    const auto first = StatusOf(a);
    const auto second = StatusOf(b);
    return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

bool DiskFileSystem::prepareFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(fs::path(folder), error);
    return fs::is_directory(fs::path(folder), error) && canWrite(folder + "/.probe");
}

}  // namespace mirquet
