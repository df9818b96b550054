/*
 * Creates a randomly named folder under the system's temporary directory and deletes it on
 * destruction.
 */
#include "support/temp_folder.h"

#include <fstream>
#include <random>

#include "support/file_bytes.h"

namespace mirquet::testing {

TempFolder::TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("mirquet-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Reports failure through error, as an exception must not leave a destructor.
    std::filesystem::remove_all(path_, error);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes with this statement, so the bytes can be read back afterwards.
    std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string TempFolder::read(const std::string& name) const {
    return ReadBytes(path_ / name);
}

}  // namespace mirquet::testing
