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

// One part of the process's token: TokenUser or TokenOwner, each a SID first; empty when it
// cannot be read.
std::vector<BYTE> TokenPart(HANDLE token, TOKEN_INFORMATION_CLASS part) {
    DWORD size = 0;
    GetTokenInformation(token, part, nullptr, 0, &size);
    std::vector<BYTE> bytes(size);
    if (size == 0 || GetTokenInformation(token, part, bytes.data(), size, &size) == 0) {
        return {};
    }
    return bytes;
}

// The running user, and the owner that this process gives the files it makes (for an elevated
// administrator, the Administrators group). Both are the same SID for most processes.
struct Owners {
    std::vector<BYTE> user;
    std::vector<BYTE> owner;
    bool has(PSID sid) {
        return (!user.empty() &&
                EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, sid) != 0) ||
               (!owner.empty() &&
                EqualSid(reinterpret_cast<TOKEN_OWNER*>(owner.data())->Owner, sid) != 0);
    }
};

Owners OwnersOfThisProcess() {
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == 0) {
        return {};
    }
    const Handle owned(token);
    return {TokenPart(token, TokenUser), TokenPart(token, TokenOwner)};
}

// True when the open file belongs to the running user.
bool IsOwnedBy(HANDLE file, Owners& owners) {
    PSID fileOwner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &fileOwner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const bool same = fileOwner != nullptr && owners.has(fileOwner);
    LocalFree(descriptor);
    return same;
}

// Removes the file when it is the owner's ordinary file of one name, not a reparse point, last
// written before the limit. A temporary file that a run still writes is open for it alone, so
// that it cannot be opened here.
void RemoveIfStale(const std::string& path, Owners& owners, ULONGLONG now) {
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
        now - written <= kStaleAfter.count() * kTicksPerSecond || !IsOwnedBy(file.get(), owners)) {
        return;
    }
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder) {
    Owners owners = OwnersOfThisProcess();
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
            RemoveIfStale(prefix + name, owners, now);
        }
    } while (FindNextFileW(search, &found) != 0);
    FindClose(search);
}

}  // namespace mirquet
