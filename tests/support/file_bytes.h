// The bytes of a file on disk, for the tests that read the golden and the real users' files.
#pragma once

#include <filesystem>
#include <string>

namespace mirquet::testing {

// The file's bytes, read whole; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace mirquet::testing
