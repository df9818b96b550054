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

// A file being written. Its bytes go to a temporary file beside the target, which is moved over
// the target on commit; an output dropped without commit leaves the target as it was and no
// temporary file behind. Only an ordinary file is ever replaced; a symbolic link stays a link,
// and the file at the end of its chain is written.
class OutputFile {
  public:
    virtual ~OutputFile() = default;
    virtual void write(std::string_view bytes) = 0;
    // Puts the output in place of its target. False when anything failed.
    virtual bool commit() = 0;

    // The system's words for why the output could not be written or put in place; empty when
    // it gave none.
    virtual std::string failureReason() const { return {}; }
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // True when an ordinary file is at the path; a folder counts as none.
    virtual bool isFile(const std::string& path) const = 0;

    // The size in bytes of the ordinary file at the path, or nothing when there is none.
    virtual std::optional<std::uint64_t> size(const std::string& path) const = 0;

    // The whole content of the file, or nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path) const = 0;

    // True when a file at the path could be created or replaced.
    virtual bool canWrite(const std::string& path) const = 0;

    // A new output for the path, or nothing when the file cannot be written there.
    virtual std::unique_ptr<OutputFile> create(const std::string& path) = 0;

    // True when both paths name one existing file (a link, another spelling of the name).
    virtual bool sameFile(const std::string& a, const std::string& b) const = 0;

    // True when files can be created in the folder; it is created first when missing.
    virtual bool prepareFolder(const std::string& folder) = 0;

    // The system's words for why the last read or create that failed did ("No such file or
    // directory"); empty when it gave none. Each read and create sets it anew.
    virtual std::string failureReason() const { return {}; }
};

}  // namespace mirquet
