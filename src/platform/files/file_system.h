// The platform's files: read whole, and written through an output that takes the place of its
// target only when committed. The one interface through which the program reaches the disk, so
// that tests run every command on files held in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mirquet {

// The largest file the program reads. Far above any settings file, and low enough that a file
// read whole never strains memory. A read stops one byte past it, so that a file that is larger
// (or grows while it is read) is known to be without being read to its end.
constexpr std::uint64_t kFileSizeLimit = 64 * 1024 * 1024;

// Which file a path named at one moment: its device and inode on POSIX, its volume serial number
// and file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A file as read: at most kFileSizeLimit + 1 of its bytes, and which file they came from.
struct FileContent {
    std::string bytes;
    FileIdentity identity;
};

// Why an output made after a check is refused when the check saw another file, or none.
constexpr std::string_view kReplacedSinceCheck =
    "It is no longer the file that was checked (another has taken its place, or it was moved or "
    "removed), so nothing was written";
constexpr std::string_view kAppearedSinceCheck =
    "A file has appeared in its place since it was checked, so nothing was written";

// How a commit ended: in place and synced; in place, but its folder could not be synced, so that
// the new content may not survive a power cut; or not in place, the target left as it was.
enum class CommitOutcome { Done, NotSynced, Failed };

struct CommitResult {
    CommitOutcome outcome = CommitOutcome::Failed;
    std::string
        reason{};  // why it did not end Done, as a reason is shown; may be empty when Failed
};

// A file being written. Its bytes go to a temporary file beside the target, which is moved over
// the target on commit; an output dropped without commit leaves the target as it was and no
// temporary file behind. Only an ordinary file is ever replaced; a symbolic link stays a link,
// and the file at the end of its chain is written.
class OutputFile {
  public:
    virtual ~OutputFile() = default;
    virtual void write(std::string_view bytes) = 0;

    // The file that the output replaces, as it was when the output was created; nothing when
    // there was none. The commit fails when another file stands there by then, or one appeared.
    virtual std::optional<FileIdentity> replaces() const = 0;

    // Puts the output in place of its target.
    virtual CommitResult commit() = 0;
};

// A new output, or why there is none. Every reason the files give is shown as a report's last
// detail, "Reason:", as it is: words without a closing full stop, the system's own ("No such file
// or directory") or the program's ("The file is read-only"), the latter often followed by the
// system's after a colon. May be empty when the system gave no reason.
struct NewOutput {
    std::unique_ptr<OutputFile> file;
    std::string refusal{};
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // True when an ordinary file is at the path; a folder counts as none.
    virtual bool isFile(const std::string& path) const = 0;

    // The size in bytes of the ordinary file at the path, or nothing when there is none.
    virtual std::optional<std::uint64_t> size(const std::string& path) const = 0;

    // The content of the file, at most kFileSizeLimit + 1 bytes of it whatever its size, or
    // nothing when it cannot be read.
    virtual std::optional<FileContent> read(const std::string& path) const = 0;

    // True when a file at the path could be created or replaced.
    virtual bool canWrite(const std::string& path) const = 0;

    // A new output for the path, or why the file cannot be written there.
    virtual NewOutput create(const std::string& path) = 0;

    // True when both paths name one existing file (a link, another spelling of the name).
    virtual bool sameFile(const std::string& a, const std::string& b) const = 0;

    // True when files can be created in the folder; it is created first when missing.
    virtual bool prepareFolder(const std::string& folder) = 0;

    // The path of the existing file as the system names it whatever the spelling: absolute, its
    // links followed; the path as it is where there is none. The files in memory of the tests
    // keep their names.
    virtual std::string absolutePath(const std::string& path) const { return path; }

    // Why the last read that failed did: the system's words ("No such file or directory"), or
    // "It is not an ordinary file" for a device, FIFO or socket; empty when there are none. Each
    // read sets it anew. (An output's refusal names its reason.)
    virtual std::string failureReason() const { return {}; }
};

}  // namespace mirquet
