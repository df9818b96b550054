// The bytes of a file on disk, for the tests that read files the program wrote, the golden files
// and the real users' files.
#pragma once

#include <filesystem>
#include <string>

namespace mirquet::testing {

// The file's bytes, read whole; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

// The bytes of the real users' file of that name, read whole.
std::string ReadCorpusFile(const std::string& name);

}  // namespace mirquet::testing
