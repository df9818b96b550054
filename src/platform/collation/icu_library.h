// ICU's C functions that the collator calls, loaded from the system's ICU libraries at the first
// comparison rather than linked: a command that sorts nothing (restore, --help, --version)
// never maps ICU, whose loading and relocation cost more than such a command's own work. The
// library names and the versioned symbol names come from the ICU headers the program is built
// with, so that the build and the run agree on the version.
#pragma once

#include <unicode/ucol.h>

#include <memory>
#include <string>

namespace mirquet {

class IcuLibrary {
  public:
    // Loads both libraries and every function; throws std::runtime_error, naming the library or
    // function and the system's reason, when that fails.
    IcuLibrary();

    // The file names of the two libraries, such as libicuuc.so.72.
    static std::string CommonLibraryName();
    static std::string CollationLibraryName();

    decltype(&ucol_open) open = nullptr;
    decltype(&ucol_close) close = nullptr;
    decltype(&ucol_setAttribute) setAttribute = nullptr;
    decltype(&ucol_getAttribute) getAttribute = nullptr;
    decltype(&ucol_strcollUTF8) strcollUtf8 = nullptr;
    decltype(&ucol_getSortKey) getSortKey = nullptr;
    decltype(&ucol_getRules) getRules = nullptr;

  private:
    struct Closer {
        void operator()(void* handle) const;
    };
    using Handle = std::unique_ptr<void, Closer>;
    Handle common_;
    Handle collation_;
};

}  // namespace mirquet
