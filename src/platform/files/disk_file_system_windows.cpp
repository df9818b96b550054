// The disk on Windows. An output is written to a temporary file in its target's folder, where
// the running user's stale temporary files are removed first (stale_temporaries.h); on
// commit it is flushed to the disk and put in the target's place by ReplaceFileW, which keeps
// the replaced file's attributes and security, or moved there with write-through for a new
// file, so that the target holds its old or its complete new content at every moment. The file
// it replaces must still be the one that stood there when the output was made, and a new file
// must still have no other in its place. Paths are UTF-8 in the program and UTF-16 at the
// system's calls, so that any file name works.
#include <windows.h>

#include <filesystem>
#include <variant>

#include "platform/files/bounded_read.h"
#include "platform/files/disk_file_system.h"
#include "platform/files/output_buffer.h"
#include "platform/files/paths.h"
#include "platform/files/stale_temporaries.h"
#include "platform/files/system_reason.h"
#include "platform/text/windows_text.h"

namespace mirquet {
namespace {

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
    DWORD links = 1;
    FileIdentity identity;
};

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber,
            (std::uint64_t{info.nFileIndexHigh} << 32U) | info.nFileIndexLow};
}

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
    status.links = info.nNumberOfLinks;
    status.identity = IdentityOf(info);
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
    DiskOutputFile(std::string target, std::optional<FileStatus> replaced)
        : target_(std::move(target)),
          replaced_(std::move(replaced)),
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
            openError_ = GetLastError();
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

    // Why the output cannot be written, or nothing when it can.
    std::optional<std::string> refusal() const {
        if (!file_.valid()) {
            return Because("No temporary file can be made in its folder", openError_);
        }
        return std::nullopt;
    }

    void write(std::string_view bytes) override { buffer_.write(bytes); }

    std::optional<FileIdentity> replaces() const override {
        return replaced_ ? std::optional(replaced_->identity) : std::nullopt;
    }

    CommitResult commit() override {
        if (!buffer_.flush() || FlushFileBuffers(file_.get()) == 0) {
            return failed(Because("The output cannot be written", GetLastError()));
        }
        file_.reset();
        if (auto problem = refuseChangedTarget()) {
            return failed(*problem);
        }
        const std::wstring temporary = Widen(temporary_);
        const std::wstring target = Widen(target_);
        // A new file never replaces one that appeared meanwhile: no MOVEFILE_REPLACE_EXISTING.
        const bool placed =
            replaced_ ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                      : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
        if (!placed) {
            const DWORD error = GetLastError();
            return failed(error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS
                              ? std::string(kAppearedSinceCheck)
                              : Because("The output cannot be put in place", error));
        }
        temporary_.clear();
        return {CommitOutcome::Done};
    }

  private:
    static CommitResult failed(std::string reason) {
        return {CommitOutcome::Failed, std::move(reason)};
    }

    // Why the target is no longer what the output was made for, or nothing.
    std::optional<std::string> refuseChangedTarget() const {
        const auto now = StatusOf(target_);
        if (!replaced_) {
            return now ? std::optional<std::string>(kAppearedSinceCheck) : std::nullopt;
        }
        if (!now || !now->ordinary || !(now->identity == replaced_->identity)) {
            return std::string(kReplacedSinceCheck);
        }
        return std::nullopt;
    }

    std::string target_;
    std::optional<FileStatus> replaced_;  // the file the output replaces, when there is one
    DWORD openError_ = 0;
    std::string temporary_;
    Handle file_;
    OutputBuffer buffer_;
};

// What an output may replace: nothing, or an ordinary file that is not read-only and has one
// name. Else why it is refused, as a reason is shown.
using TargetOrRefusal = std::variant<std::optional<FileStatus>, std::string>;
TargetOrRefusal FindTarget(const std::string& path) {
    const auto status = StatusOf(path);
    if (!status) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return std::optional<FileStatus>();
        }
        return Because("The file's status cannot be read", error);
    }
    if (!status->ordinary) {
        return std::string("It is not an ordinary file");
    }
    if (status->readOnly) {
        return std::string("The file is read-only");
    }
    if (status->links > 1) {
        return "The file has " + std::to_string(status->links) +
               " hard links, which replacing it would split";
    }
    return status;
}

// The path as a full one. ReplaceFileW does not take a replaced file's name relative to the
// current folder everywhere (Wine answers "Directory name invalid").
std::string FullPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(Widen(path), error);
    return error ? path : Narrow(full.wstring());
}

// A new output for the path, or why there is none. A trial output leaves the folder as it is;
// a real one first removes the running user's stale temporary files there.
NewOutput OutputFor(const std::string& name, bool trial) {
    const std::string path = FullPath(name);
    TargetOrRefusal found = FindTarget(path);
    if (const auto* refusal = std::get_if<std::string>(&found)) {
        return {nullptr, *refusal};
    }
    if (!trial) {
        RemoveStaleTemporaries(FolderOf(path));
    }
    auto output = std::make_unique<DiskOutputFile>(
        path, std::get<std::optional<FileStatus>>(std::move(found)));
    if (auto refusal = output->refusal()) {
        return {nullptr, *refusal};
    }
    return {std::move(output)};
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

std::optional<FileContent> DiskFileSystem::read(const std::string& path) const {
    reason_.clear();
    const Handle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid()) {
        reason_ = LastSystemReason();  // a folder, too: "Access is denied"
        return std::nullopt;
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(file.get(), &info) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason_ = "It is not an ordinary file";
        return std::nullopt;
    }
    const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32U) | info.nFileSizeLow;
    auto bytes = ReadBounded(size, [&file](char* buffer, std::size_t count) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count, 1U << 30U));
        return ReadFile(file.get(), buffer, want, &got, nullptr) != 0
                   ? std::optional<std::size_t>(got)
                   : std::nullopt;
    });
    if (!bytes) {
        reason_ = LastSystemReason();
        return std::nullopt;
    }
    return FileContent{std::move(*bytes), IdentityOf(info)};
}

bool DiskFileSystem::canWrite(const std::string& path) const {
    return OutputFor(path, true).file != nullptr;  // a trial output, dropped at once
}

NewOutput DiskFileSystem::create(const std::string& path) {
    return OutputFor(path, false);
}

bool DiskFileSystem::sameFile(const std::string& a, const std::string& b) const {
    const auto first = StatusOf(a);
    const auto second = StatusOf(b);
    return first && second && first->ordinary && second->ordinary &&
           first->identity == second->identity;
}

bool DiskFileSystem::prepareFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path wide(Widen(folder));
    std::filesystem::create_directories(wide, error);
    return std::filesystem::is_directory(wide, error) && canWrite(folder + "\\.probe");
}

std::string DiskFileSystem::absolutePath(const std::string& path) const {
    return FullPath(path);
}

}  // namespace mirquet
