// The file system of the machine the program runs on.
#pragma once

#include "document/file_system.h"

namespace mirquet {

class DiskFileSystem final : public FileSystem {
  public:
    bool isFile(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path) const override;
    bool canWrite(const std::string& path) const override;
    std::unique_ptr<OutputFile> create(const std::string& path) override;
    bool sameFile(const std::string& a, const std::string& b) const override;
    bool prepareFolder(const std::string& folder) override;
};

// The platform's own separator between a folder and a name in a path.
inline constexpr char kPathSeparator =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

}  // namespace mirquet
