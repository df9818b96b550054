// The resources of the two Windows programs as Windows reads them (Windows only): each its own
// description in its version resource, the icon at every size the shell asks for, and the
// manifest's per-monitor DPI awareness, which the windows answer by laying themselves out again.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

#include "platform/text/windows_text.h"

namespace mirquet {
namespace {

// Looks up one named string in the program's version resource. A file that can't be read, a
// missing resource and an absent or empty string all give an empty result, so callers see a failed
// comparison that doesn't tell which step failed.
std::string VersionString(const char* program, const wchar_t* name) {
    const std::wstring file = Widen(program);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (size == 0) {
        return {};
    }
    std::string data(size, '\0');
    if (GetFileVersionInfoW(file.c_str(), 0, size, data.data()) == 0) {
        return {};
    }
    void* value = nullptr;
    UINT length = 0;
    // The block key is fixed, so strings stored under another key read as empty.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (VerQueryValueW(data.data(), path.c_str(), &value, &length) == 0 || length == 0) {
        return {};
    }
    // value points into data, which is destroyed on return, so the text is converted here.
    return Narrow(static_cast<const wchar_t*>(value));
}

// A program's resources, loaded as data.
class Resources {
  public:
    // Loading as data runs none of the program's code. A failed load leaves module_ null, which
    // bytes() and the destructor both check.
    explicit Resources(const char* program)
        : module_(LoadLibraryExW(Widen(program).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~Resources() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    // A copy would free the same module twice.
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Returns a copy, so the result outlives the module; the tests rely on this by calling it on a
    // temporary.
    std::string bytes(const wchar_t* name, const wchar_t* type) const {
        HRSRC resource = module_ != nullptr ? FindResourceW(module_, name, type) : nullptr;
        if (resource == nullptr) {
            return {};
        }
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, resource)));
        return std::string(data, SizeofResource(module_, resource));
    }

  private:
    HMODULE module_;
};

#pragma pack(push, 2)
// Must match the stored layout byte for byte. Packed to 2 it takes 14 bytes; default alignment
// would pad it to 16 and shift every entry after the first.
struct IconGroupEntry {
    BYTE width;  // 0 for 256
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD size;
    WORD id;
};
#pragma pack(pop)

TEST(Win32Resources, EachProgramDescribesItselfInItsVersion) {
    const std::string desktop = VersionString(MIRQUET_GUI_PROGRAM, L"FileDescription");
    const std::string console = VersionString(MIRQUET_CLI, L"FileDescription");
    EXPECT_NE(desktop.find("Mirquet"), std::string::npos) << desktop;
    EXPECT_NE(console.find("command line"), std::string::npos) << console;
    EXPECT_NE(desktop, console);
    EXPECT_EQ(VersionString(MIRQUET_GUI_PROGRAM, L"OriginalFilename"), "mirquet.exe");
    EXPECT_EQ(VersionString(MIRQUET_CLI, L"OriginalFilename"), "mirquet-cli.exe");
    EXPECT_EQ(VersionString(MIRQUET_CLI, L"FileVersion"), MIRQUET_VERSION);
}

TEST(Win32Resources, TheIconHasEverySizeTheShellAsksFor) {
    const std::string group = Resources(MIRQUET_GUI_PROGRAM).bytes(L"MIRQUET", RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6U) << "no icon";
    // The entry count follows two 16-bit header fields, low byte first. Five images need 6 + 5 *
    // 14 = 76 bytes.
    const std::size_t count = static_cast<unsigned char>(group[4]);
    ASSERT_EQ(group.size(), 6 + count * sizeof(IconGroupEntry));
    std::set<int> sizes;
    for (std::size_t index = 0; index < count; ++index) {
        IconGroupEntry entry{};
        // Copied out because entries need not be aligned for the struct; the second starts at 6 +
        // 14 = 20.
        group.copy(reinterpret_cast<char*>(&entry), sizeof entry, 6 + index * sizeof entry);
        sizes.insert(entry.width == 0 ? 256 : entry.width);
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.bitsPerPixel, 32);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));
}

TEST(Win32Resources, TheDesktopProgramIsAwareOfEachMonitorsDpi) {
    const std::string manifest =
        Resources(MIRQUET_GUI_PROGRAM).bytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    // Newer Windows reads the PerMonitorV2 setting, older versions the true/pm one, so both must
    // be present.
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("true/pm"), std::string::npos) << manifest;
}

}  // namespace
}  // namespace mirquet
