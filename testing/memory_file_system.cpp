/*
 * Keeps a file system in maps and sets that a test fills directly. Lookups first turn an alias
 * into the file's own name, so the switches for failures must be set under that name. Writing goes
 * through an output object that gathers bytes aside and puts them into the map on commit; until
 * then readers see the old file.
 */
#include "testing/memory_file_system.h"

namespace mirquet::testing {

std::optional<std::uint64_t> MemoryFileSystem::size(const std::string& path) const {
    const std::string name = resolve(path);
    const auto it = files.find(name);
    if (it == files.end()) {
        return std::nullopt;
    }
    const auto given = sizes.find(name);
    return given == sizes.end() ? it->second.size() : given->second;
}

std::optional<FileContent> MemoryFileSystem::read(const std::string& path) const {
    const std::string name = resolve(path);
    const auto it = files.find(name);
    if (it == files.end() || unreadable.contains(name)) {
        return std::nullopt;
    }
    // Cut at one byte over the limit: a result longer than kFileSizeLimit still shows that the
    // file is too large.
    return FileContent{it->second.substr(0, kFileSizeLimit + 1), *identity(name)};
}

std::optional<FileIdentity> MemoryFileSystem::identity(const std::string& path) const {
    const std::string name = resolve(path);
    if (!files.contains(name)) {
        return std::nullopt;
    }
    // Made from the name alone, so new content under the same name keeps the identity.
    return FileIdentity{0, std::hash<std::string>{}(name)};
}

bool MemoryFileSystem::canWrite(const std::string& path) const {
    const std::string name = resolve(path);
    return !folders.contains(name) && !unwritable.contains(name);
}

namespace {

// Collects the bytes and puts them in place of the file on commit.
class MemoryOutputFile final : public OutputFile {
  public:
    MemoryOutputFile(MemoryFileSystem& fileSystem, std::string path)
        : fileSystem_(fileSystem), path_(std::move(path)), replaces_(fileSystem.identity(path_)) {
        ++fileSystem_.pendingOutputs;
    }
    ~MemoryOutputFile() override { --fileSystem_.pendingOutputs; }
    // A copy would lower pendingOutputs on destruction without having raised it.
    MemoryOutputFile(const MemoryOutputFile&) = delete;
    MemoryOutputFile& operator=(const MemoryOutputFile&) = delete;

    void write(std::string_view bytes) override { bytes_ += bytes; }
    std::optional<FileIdentity> replaces() const override { return replaces_; }
    CommitResult commit() override {
        // A failing commit leaves the old file as it was.
        if (fileSystem_.failingCommits.contains(path_)) {
            return {};
        }
        fileSystem_.files[path_] = std::move(bytes_);
        return {CommitOutcome::Done};
    }

  private:
    MemoryFileSystem& fileSystem_;
    std::string path_;
    // Declared after path_, from which the constructor computes it; it tells what stood there at
    // creation, not at commit.
    std::optional<FileIdentity> replaces_;
    std::string bytes_;
};

}  // namespace

NewOutput MemoryFileSystem::create(const std::string& path) {
    if (!canWrite(path)) {
        return {};
    }
    return {std::make_unique<MemoryOutputFile>(*this, resolve(path))};
}

bool MemoryFileSystem::sameFile(const std::string& a, const std::string& b) const {
    // Two equal paths with no file behind them are not the same file.
    return isFile(a) && isFile(b) && resolve(a) == resolve(b);
}

std::string MemoryFileSystem::resolve(const std::string& path) const {
    // Follows one step: with a -> b and b -> c, a gives b.
    const auto it = aliases.find(path);
    return it == aliases.end() ? path : it->second;
}

}  // namespace mirquet::testing
