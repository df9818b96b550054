// Writes the merge benchmark's three versions of a generated Wincmd.ini to files, for timing the
// programs themselves: make_merge_versions LINES EDITS BASE OURS THEIRS.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "edited_versions.h"

namespace {

bool Write(const char* path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "Usage: make_merge_versions LINES EDITS BASE OURS THEIRS\n";
        return 2;
    }
    const auto versions =
        mirquet::bench::MakeEditedVersions(std::atoi(argv[1]), std::atoi(argv[2]));
    return Write(argv[3], versions.base) && Write(argv[4], versions.ours) &&
                   Write(argv[5], versions.theirs)
               ? 0
               : 1;
}
