/*
 * Reads whole files in binary mode, so that line ends arrive as stored; corpus names are resolved
 * against the folder that CorpusFolder returns.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <sstream>

#include "testing/test_session.h"

namespace mirquet::testing {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string ReadCorpusFile(const std::string& name) {
    return ReadBytes(std::filesystem::path(CorpusFolder()) / name);
}

}  // namespace mirquet::testing
