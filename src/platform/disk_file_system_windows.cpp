// The disk on Windows. An output is written to a temporary file in its target's folder; on
// commit it is flushed to the disk and put in the target's place by ReplaceFileW, which keeps
// the replaced file's attributes and security, or moved there with write-through for a new
// file, so that the target holds its old or its complete new content at every moment. Paths
// are UTF-8 in the program and UTF-16 at the system's calls, so that any file name works.
#include <windows.h>

#include <filesystem>

#include "platform/disk_file_system.h"
#include "platform/output_buffer.h"
#include "platform/paths.h"
#include "platform/system_reason.h"
#include "platform/windows_text.h"

namespace mirquet {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle that is closed with its owner.
class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (valid()) {
            CloseHandle(handle_);
        }
        handle_ = handle;
    }

  private:
    HANDLE handle_;
};

// What stands at the path: an ordinary file on a disk, or something else.
struct FileStatus {
    bool ordinary = false;  // a file on a disk, not a folder nor a device
    bool readOnly = false;
    std::uint64_t size = 0;
    DWORD volume = 0;
    std::uint64_t index = 0;
};

std::optional<FileStatus> StatusOf(const std::string& path) {
    const Handle file(CreateFileW(Widen(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid()) {
        return std::nullopt;
    }
    FileStatus status;
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(file.get(), &info) == 0) {
        return status;  // a device: something, but no ordinary file
    }
    status.ordinary = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    status.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    status.size = (std::uint64_t{info.nFileSizeHigh} << 32U) | info.nFileSizeLow;
    status.volume = info.dwVolumeSerialNumber;
    status.index = (std::uint64_t{info.nFileIndexHigh} << 32U) | info.nFileIndexLow;
    return status;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    if (slash == std::string::npos) {
        return ".";
    }
    return path.substr(0, slash == 0 || path[slash - 1] == ':' ? slash + 1 : slash);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30U));
        DWORD written = 0;
        if (WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

class DiskOutputFile final : public OutputFile {
  public:
    explicit DiskOutputFile(std::string target)
        : target_(std::move(target)),
          buffer_([this](std::string_view bytes) { return WriteAll(file_.get(), bytes); }) {
        const std::string folder = FolderOf(target_);
        const std::string separator = folder.ends_with('\\') || folder.ends_with('/') ? "" : "\\";
        for (int attempt = 0; attempt < 10 && !file_.valid(); ++attempt) {
            temporary_ = folder + separator + TemporaryName();
            file_.reset(CreateFileW(Widen(temporary_).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file_.valid() && GetLastError() != ERROR_FILE_EXISTS) {
                break;
            }
        }
        if (!file_.valid()) {
            temporary_.clear();
        }
    }
    ~DiskOutputFile() override {
        file_.reset();
        if (!temporary_.empty()) {
            DeleteFileW(Widen(temporary_).c_str());
        }
    }
    DiskOutputFile(const DiskOutputFile&) = delete;
    DiskOutputFile& operator=(const DiskOutputFile&) = delete;

    bool isOpen() const { return file_.valid(); }

    void write(std::string_view bytes) override { buffer_.write(bytes); }

    bool commit() override {
        if (!buffer_.flush() || FlushFileBuffers(file_.get()) == 0) {
            reason_ = LastSystemReason();
            return false;
        }
        file_.reset();
        const std::wstring temporary = Widen(temporary_);
        const std::wstring target = Widen(target_);
        const bool replacing = StatusOf(target_).has_value();
        const bool placed =
            replacing ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                      : MoveFileExW(temporary.c_str(), target.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        if (placed) {
            temporary_.clear();
        } else {
            reason_ = LastSystemReason();
        }
        return placed;
    }

    std::string failureReason() const override { return reason_; }

  private:
    std::string target_;
    std::string temporary_;
    std::string reason_;  // why the commit failed
    Handle file_;
    OutputBuffer buffer_;
};

// True when an output may take the place of what stands at the path: nothing, or an ordinary
// file that is not read-only. When not, the reason is the system's words for it, where there
// are any.
bool MayReplace(const std::string& target, std::string& reason) {
    const auto status = StatusOf(target);
    if (!status) {
        const DWORD error = GetLastError();
        reason = LastSystemReason();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    if (status->readOnly) {
        SetLastError(ERROR_ACCESS_DENIED);
        reason = LastSystemReason();
    }
    return status->ordinary && !status->readOnly;
}

// A new output for the path, or nothing with the system's words for why, where there are any.
std::unique_ptr<DiskOutputFile> OutputFor(const std::string& path, std::string& reason) {
    reason.clear();
    if (!MayReplace(path, reason)) {
        return nullptr;
    }
    reason.clear();
    auto output = std::make_unique<DiskOutputFile>(path);
    if (!output->isOpen()) {
        reason = LastSystemReason();
        return nullptr;
    }
    return output;
}

}  // namespace

bool DiskFileSystem::isFile(const std::string& path) const {
    const auto status = StatusOf(path);
    return status && status->ordinary;
}

std::optional<std::uint64_t> DiskFileSystem::size(const std::string& path) const {
    const auto status = StatusOf(path);
    if (!status || !status->ordinary) {
        return std::nullopt;
    }
    return status->size;
}

std::optional<std::string> DiskFileSystem::read(const std::string& path) const {
    reason_.clear();
    const Handle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid()) {
        reason_ = LastSystemReason();
        return std::nullopt;
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(file.get(), &info) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    std::string bytes((std::uint64_t{info.nFileSizeHigh} << 32U) | info.nFileSizeLow, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + kBufferSize);  // the file grew meanwhile
        }
        const DWORD want =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, 1U << 30U));
        DWORD got = 0;
        if (ReadFile(file.get(), bytes.data() + filled, want, &got, nullptr) == 0) {
            reason_ = LastSystemReason();
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += got;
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
    return first && second && first->ordinary && second->ordinary &&
           first->volume == second->volume && first->index == second->index;
}

bool DiskFileSystem::prepareFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path wide(Widen(folder));
    std::filesystem::create_directories(wide, error);
    return std::filesystem::is_directory(wide, error) && canWrite(folder + "\\.probe");
}

}  // namespace mirquet
