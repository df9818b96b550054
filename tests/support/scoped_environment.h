// Sets an environment variable for the length of a scope and puts back what was there before,
// also when an assertion ends the test early.
#pragma once

#include <optional>
#include <string>

namespace mirquet::testing {

class ScopedEnvironment {
  public:
    // Sets the variable to the value, or removes it when there is none.
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace mirquet::testing
