/*
 * Saves a variable's state before changing it, so that the destructor can restore or remove it.
 */
#include "support/scoped_environment.h"

#include <cstdlib>

namespace mirquet::testing {
namespace {

void Set(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    // An empty string removes the variable here, so an empty value cannot be set.
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
#endif
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // Copied before Set, which may invalidate getenv's pointer.
    if (const char* previous = std::getenv(name_.c_str())) {
        previous_ = previous;
    }
    Set(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    Set(name_, previous_);
}

}  // namespace mirquet::testing
