#include "platform/disk_file_system.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/paths.h"

namespace mirquet {
namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& path) {
    return fs::path(path);
}

// The file that a write to the path reaches: the target of a symbolic link, so that replacing
// it keeps the link.
fs::path WriteTarget(const std::string& path) {
    std::error_code error;
    const fs::path given = PathOf(path);
    if (fs::is_symlink(fs::symlink_status(given, error))) {
        const fs::path target = fs::weakly_canonical(given, error);
        if (!error) {
            return target;
        }
    }
    return given;
}

fs::path FolderOf(const fs::path& file) {
    const fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// A name for a temporary file beside the target that no other run of the program uses.
fs::path TemporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path name = target.filename();
    name += ".mirquet-" + std::to_string(stamp) + "-" + std::to_string(++counter) + ".tmp";
    return FolderOf(target) / name;
}

// Writes to a temporary file beside the target and moves it over the target on commit.
class DiskOutputFile final : public OutputFile {
  public:
    explicit DiskOutputFile(fs::path target)
        : target_(std::move(target)),
          temporary_(TemporaryBeside(target_)),
          out_(temporary_, std::ios::binary | std::ios::trunc) {}
    ~DiskOutputFile() override {
        if (!committed_) {
            out_.close();
            std::error_code error;
            fs::remove(temporary_, error);
        }
    }
    DiskOutputFile(const DiskOutputFile&) = delete;
    DiskOutputFile& operator=(const DiskOutputFile&) = delete;

    bool isOpen() const { return out_.is_open(); }

    void write(std::string_view bytes) override {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    bool commit() override {
        out_.close();
        if (out_.fail()) {
            return false;
        }
        std::error_code error;
        const auto old = fs::status(target_, error);
        if (!error && fs::exists(old)) {
            fs::permissions(temporary_, old.permissions(), error);
        }
        fs::rename(temporary_, target_, error);
        committed_ = !error;
        return committed_;
    }

  private:
    fs::path target_;
    fs::path temporary_;
    std::ofstream out_;
    bool committed_ = false;
};

// False for a folder and for a read-only file, which a rename would replace all the same.
bool MayReplace(const fs::path& target) {
    std::error_code error;
    const auto status = fs::status(target, error);
    if (error || !fs::exists(status)) {
        return true;
    }
    return !fs::is_directory(status) &&
           (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

}  // namespace

bool DiskFileSystem::isFile(const std::string& path) const {
    std::error_code error;
    return fs::is_regular_file(PathOf(path), error);
}

std::optional<std::string> DiskFileSystem::read(const std::string& path) const {
    if (!isFile(path)) {
        return std::nullopt;
    }
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Read in one piece into a string of the file's size: no copies while it grows.
    std::error_code error;
    const auto size = fs::file_size(PathOf(path), error);
    std::string bytes(error ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        return std::nullopt;
    }
    // A file that grew meanwhile: the rest as well.
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes;
}

bool DiskFileSystem::canWrite(const std::string& path) const {
    // A trial output, dropped at once: its temporary file is the proof.
    const fs::path target = WriteTarget(path);
    return MayReplace(target) && DiskOutputFile(target).isOpen();
}

std::unique_ptr<OutputFile> DiskFileSystem::create(const std::string& path) {
    const fs::path target = WriteTarget(path);
    if (!MayReplace(target)) {
        return nullptr;
    }
    auto output = std::make_unique<DiskOutputFile>(target);
    return output->isOpen() ? std::move(output) : nullptr;
}

bool DiskFileSystem::sameFile(const std::string& a, const std::string& b) const {
    std::error_code error;
    return fs::equivalent(PathOf(a), PathOf(b), error) && !error;
}

bool DiskFileSystem::prepareFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(PathOf(folder), error);
    return fs::is_directory(PathOf(folder), error) && canWrite(folder + kPathSeparator + ".probe");
}

}  // namespace mirquet
