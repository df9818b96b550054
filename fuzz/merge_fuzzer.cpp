// libFuzzer entry: MergeFiles.
#include "fuzz_targets.h"

// Passes the bytes on unchanged; a failed check aborts instead of returning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mirquet::fuzz::MergeFiles(data, size);
    return 0;
}
