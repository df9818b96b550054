#include "platform/collation/icu_library.h"

#include <dlfcn.h>
#include <unicode/uvernum.h>

#include <stdexcept>

// The text of a macro's expansion: with ICU's renaming, ucol_open names ucol_open_72.
#define MIRQUET_TEXT_OF(x) #x
#define MIRQUET_EXPANDED_TEXT_OF(x) MIRQUET_TEXT_OF(x)

namespace mirquet {
namespace {

// Opens the library; it stays mapped when the handle is closed, so that a second collator does
// not load it again. Throws when it cannot be loaded.
void* OpenLibrary(const std::string& name) {
    void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        const char* reason = dlerror();
        throw std::runtime_error("The collation library " + name + " cannot be loaded: " +
                                 (reason != nullptr ? reason : "unknown reason"));
    }
    return handle;
}

template <typename Function>
void Find(void* library, const char* symbol, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, symbol));
    if (function == nullptr) {
        const char* reason = dlerror();
        throw std::runtime_error(std::string("The collation library lacks ") + symbol + ": " +
                                 (reason != nullptr ? reason : "unknown reason"));
    }
}

}  // namespace

#define MIRQUET_FIND(library, function, member) \
    Find(library, MIRQUET_EXPANDED_TEXT_OF(function), member)

IcuLibrary::IcuLibrary()
    : common_(OpenLibrary(CommonLibraryName())), collation_(OpenLibrary(CollationLibraryName())) {
    void* const collation = collation_.get();
    MIRQUET_FIND(collation, ucol_open, open);
    MIRQUET_FIND(collation, ucol_close, close);
    MIRQUET_FIND(collation, ucol_setAttribute, setAttribute);
    MIRQUET_FIND(collation, ucol_getAttribute, getAttribute);
    MIRQUET_FIND(collation, ucol_strcollUTF8, strcollUtf8);
    MIRQUET_FIND(collation, ucol_getSortKey, getSortKey);
    MIRQUET_FIND(collation, ucol_getRules, getRules);
}

std::string IcuLibrary::CommonLibraryName() {
    return "libicuuc.so." MIRQUET_EXPANDED_TEXT_OF(U_ICU_VERSION_MAJOR_NUM);
}

std::string IcuLibrary::CollationLibraryName() {
    return "libicui18n.so." MIRQUET_EXPANDED_TEXT_OF(U_ICU_VERSION_MAJOR_NUM);
}

void IcuLibrary::Closer::operator()(void* handle) const {
    dlclose(handle);
}

}  // namespace mirquet
