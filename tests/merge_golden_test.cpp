// Golden merges: each folder under golden/merge holds base, ours, theirs and the expected
// result, each in its file's own bytes; the folder's name says the case. A file "options" beside
// them may hold the command line's merge options, one a line. A file "found-code-page" marks a
// case whose 8-bit text is read in the code page that the merge finds, as it does where the
// system has no ANSI code page of its own; Windows reads such text in its ANSI code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "document/conflict_markers.h"
#include "merge/merge.h"
#include "platform/text/line_splitter.h"
#include "support/file_bytes.h"

namespace mirquet {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CaseFolders() {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(fs::path(MIRQUET_GOLDEN_DIR) / "merge")) {
        if (entry.is_directory()) {
            folders.push_back(entry.path());
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

MergeOptions OptionsOf(const fs::path& folder) {
    MergeOptions options;
    if (!fs::exists(folder / "options")) {
        return options;
    }
    std::istringstream lines(testing::ReadBytes(folder / "options"));
    std::string option;
    while (lines >> option) {
        if (option == "--all-sections") {
            options.allSections = true;
        } else if (option == "--code-page") {
            lines >> options.codePage;
        }
    }
    return options;
}

bool HoldsMarkers(const std::string& bytes) {
    return bytes.find(std::string(kConflictMarkerLength, '<')) != std::string::npos ||
           bytes.find(std::string(kConflictMarkerLength, '>')) != std::string::npos ||
           bytes.find("<\0<\0<\0<\0<\0<\0<\0", 0, 14) != std::string::npos;
}

class GoldenMerge : public ::testing::TestWithParam<fs::path> {};

TEST_P(GoldenMerge, GivesTheExpectedBytes) {
    const fs::path& folder = GetParam();
#ifdef _WIN32
    if (fs::exists(folder / "found-code-page")) {
        GTEST_SKIP() << "Windows reads 8-bit text in its ANSI code page rather than finding one";
    }
#endif
    const auto read = [&folder](const char* name) { return testing::ReadBytes(folder / name); };
    const std::string expected = read("expected");
    const MergeResult result =
        MergeFiles(read("base"), read("ours"), read("theirs"), OptionsOf(folder));
    EXPECT_EQ(result.bytes, expected);
    EXPECT_EQ(result.conflicted, HoldsMarkers(expected));
}

std::string CaseName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.filename().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenMerge, ::testing::ValuesIn(CaseFolders()), CaseName);

}  // namespace
}  // namespace mirquet
