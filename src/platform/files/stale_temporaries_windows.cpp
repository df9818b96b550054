#include <windows.h>

#include <aclapi.h>

#include <memory>
#include <vector>

#include "platform/files/paths.h"
#include "platform/files/stale_temporaries.h"
#include "platform/text/windows_text.h"

namespace mirquet {
namespace {

struct HandleClose {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleClose>;

// FILETIME counts 100-nanosecond intervals.
constexpr ULONGLONG kTicksPerSecond = 10'000'000;

ULONGLONG Ticks(const FILETIME& time) {
    return (ULONGLONG{time.dwHighDateTime} << 32U) | time.dwLowDateTime;
}

// The owner that this process gives the files it makes; empty when it cannot be read.
std::vector<BYTE> OwnerOfNewFiles() {
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == 0) {
        return {};
    }
    const Handle owned(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenOwner, nullptr, 0, &size);
    std::vector<BYTE> owner(size);
    if (size == 0 || GetTokenInformation(token, TokenOwner, owner.data(), size, &size) == 0) {
        return {};
    }
    return owner;
}

// True when the open file belongs to the owner.
bool IsOwnedBy(HANDLE file, PSID owner) {
    PSID fileOwner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &fileOwner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const bool same = fileOwner != nullptr && EqualSid(fileOwner, owner) != 0;
    LocalFree(descriptor);
    return same;
}

// Removes the file when it is the owner's ordinary file of one name, not a reparse point, last
// written before the limit. A temporary file that a run still writes is open for it alone, so
// that it cannot be opened here.
void RemoveIfStale(const std::string& path, PSID owner, ULONGLONG now) {
    HANDLE opened = CreateFileW(Widen(path).c_str(), DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return;
    }
    const Handle file(opened);
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(file.get(), &info) == 0) {
        return;
    }
    const DWORD notOrdinary = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    const ULONGLONG written = Ticks(info.ftLastWriteTime);
    if ((info.dwFileAttributes & notOrdinary) != 0 || info.nNumberOfLinks != 1 || written > now ||
        now - written <= kStaleAfter.count() * kTicksPerSecond || !IsOwnedBy(file.get(), owner)) {
        return;
    }
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder) {
    std::vector<BYTE> owner = OwnerOfNewFiles();
    if (owner.empty()) {
        return;
    }
    const PSID ownerSid = reinterpret_cast<TOKEN_OWNER*>(owner.data())->Owner;
    const std::string prefix =
        folder.ends_with('\\') || folder.ends_with('/') ? folder : folder + "\\";
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW(Widen(prefix + ".mirquet-*.tmp").c_str(), FindExInfoBasic,
                                     &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    FILETIME nowTime{};
    GetSystemTimeAsFileTime(&nowTime);
    const ULONGLONG now = Ticks(nowTime);
    do {
        const std::string name = Narrow(found.cFileName);
        if (IsTemporaryName(name)) {
            RemoveIfStale(prefix + name, ownerSid, now);
        }
    } while (FindNextFileW(search, &found) != 0);
    FindClose(search);
}

}  // namespace mirquet
