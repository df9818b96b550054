// Every input that once made a fuzzer fail, replayed through its target: tests/fuzz_regressions
// holds one folder for each target (format, restore, check, merge) with the inputs as the fuzzer
// found them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_targets.h"
#include "support/file_bytes.h"
#include "support/named_cases.h"

namespace mirquet {

namespace fs = std::filesystem;

struct Regression {
    std::string name;
    fs::path input;
};

// Reads the folder at run time, so a new input file becomes a test without a change here. A
// missing folder makes directory_iterator throw.
std::vector<Regression> Regressions() {
    std::vector<Regression> found;
    const fs::path folder = fs::path(MIRQUET_FUZZ_REGRESSIONS_DIR);
    for (const auto& target : fs::directory_iterator(folder)) {
        if (!target.is_directory()) {
            continue;
        }
        for (const auto& input : fs::directory_iterator(target.path())) {
            // The folder's name goes in front, as in "merge_x" for merge/x, which keeps equal file
            // names under two targets apart.
            found.push_back(
                {target.path().filename().string() + "_" + input.path().filename().string(),
                 input.path()});
        }
    }
    // Directory iteration has no specified order; sorting gives the tests the same sequence on
    // every machine.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return found;
}

class FuzzRegressions : public ::testing::TestWithParam<Regression> {};

// There is no check of any result: a case passes when the target returns, and fails by crashing or
// hanging.
TEST_P(FuzzRegressions, RunToTheirEnd) {
    const std::string input = testing::ReadBytes(GetParam().input);
    const auto* data = reinterpret_cast<const std::uint8_t*>(input.data());
    const std::string target = GetParam().input.parent_path().filename().string();
    if (target == "format") {
        fuzz::FormatFile(data, input.size());
    } else if (target == "restore") {
        fuzz::RestoreFile(data, input.size());
    } else if (target == "check") {
        fuzz::CheckFile(data, input.size());
    } else if (target == "merge") {
        fuzz::MergeFiles(data, input.size());
    } else {
        // Without this branch a misspelt folder would pass while running nothing.
        FAIL() << "no fuzz target is called " << target;
    }
}

INSTANTIATE_TEST_SUITE_P(Found, FuzzRegressions, ::testing::ValuesIn(Regressions()),
                         testing::CaseName());

}  // namespace mirquet
