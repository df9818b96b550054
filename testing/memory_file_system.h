// Files held in memory, with switches that make reading or writing a path fail; a read that
// fails gives the reason that a POSIX system gives for it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/files/file_system.h"

namespace mirquet::testing {

class MemoryFileSystem final : public FileSystem {
  public:
    std::map<std::string, std::string> files;
    std::map<std::string, std::uint64_t> sizes;  // a size to report instead of the bytes' own
    std::set<std::string> folders;               // paths that are folders, not files
    std::set<std::string> unreadable;            // files that cannot be read
    std::set<std::string> unwritable;            // paths that cannot be written, or folders
                                                 // in which nothing can be
    std::map<std::string, std::string> aliases;  // another name of a file -> its name
    std::set<std::string> failingCommits;        // paths whose output fails when committed
    int pendingOutputs = 0;  // outputs created and neither committed nor dropped

    bool isFile(const std::string& path) const override { return files.contains(resolve(path)); }
    std::optional<std::uint64_t> size(const std::string& path) const override;
    std::optional<FileContent> read(const std::string& path) const override;
    bool canWrite(const std::string& path) const override;
    NewOutput create(const std::string& path) override;
    bool sameFile(const std::string& a, const std::string& b) const override;
    bool prepareFolder(const std::string& folder) override { return !unwritable.contains(folder); }
    std::string failureReason() const override { return reason_; }

    // Which file stands at the path: one per name.
    std::optional<FileIdentity> identity(const std::string& path) const;

  private:
    std::string resolve(const std::string& path) const;

    mutable std::string reason_;  // why the last read failed
};

}  // namespace mirquet::testing
