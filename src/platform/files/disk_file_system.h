// The file system of the machine the program runs on.
#pragma once

#include "platform/files/file_system.h"

namespace mirquet {

class DiskFileSystem final : public FileSystem {
  public:
    bool isFile(const std::string& path) const override;
    std::optional<std::uint64_t> size(const std::string& path) const override;
    std::optional<FileContent> read(const std::string& path) const override;
    bool canWrite(const std::string& path) const override;
    NewOutput create(const std::string& path) override;
    bool sameFile(const std::string& a, const std::string& b) const override;
    bool prepareFolder(const std::string& folder) override;
    std::string absolutePath(const std::string& path) const override;
    std::string failureReason() const override { return reason_; }

  private:
    mutable std::string reason_;  // why the last read failed; reads are const
};

}  // namespace mirquet
