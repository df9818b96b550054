/*
 * Checks DiskFileSystem against real files in a temporary folder, and ReadBounded against sources
 * made of lambdas. An output goes through create, write and commit: until the commit the target
 * keeps its old bytes, and an output dropped before it leaves nothing behind. Each test has a
 * TempFolder and any DiskFileSystem of its own, so no test relies on files or a failure reason
 * left by another.
 */
#include "platform/files/disk_file_system.h"

#include "platform/files/bounded_read.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace mirquet {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Runs create, write and commit as one step. False means either that no output could be opened for
// the path or that the commit ended in something other than Done.
bool Replace(DiskFileSystem& disk, const std::string& path, std::string_view bytes) {
    auto output = disk.create(path).file;
    if (!output) {
        return false;
    }
    output->write(bytes);
    return output->commit().outcome == CommitOutcome::Done;
}

// Counts direct entries, folders included, without descending. A temporary file left beside the
// target would raise the count from 1 to 2.
std::ptrdiff_t FilesIn(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator{});
}

TEST(DiskFileSystem, OutputReplacesItsTargetOnlyWhenCommitted) {
    TempFolder folder;
    DiskFileSystem disk;
    folder.write("out.ini", "old");
#ifndef _WIN32
    // This is mode 0640, which differs from the usual 0644 or 0600 of a new file, so the check
    // after the commit can tell kept permissions from fresh ones.
    fs::permissions(folder.path() / "out.ini",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    {
        // The inner scope ends the output's life without a commit, so its destructor has to
        // discard "half" before the checks below run.
        auto dropped = disk.create(folder.file("out.ini")).file;
        ASSERT_NE(dropped, nullptr);
        dropped->write("half");
        EXPECT_EQ(folder.read("out.ini"), "old");
    }
    EXPECT_EQ(folder.read("out.ini"), "old");
    EXPECT_EQ(FilesIn(folder.path()), 1) << "a dropped output leaves no temporary file";

    // The length 11 is 3 + 1 + 5 + 2 bytes; without it the string would end at the NUL. The CR LF
    // must also come back untouched, as text-mode translation would change it on some systems.
    ASSERT_TRUE(Replace(disk, folder.file("out.ini"), std::string("new\0bytes\r\n", 11)));
    EXPECT_EQ(folder.read("out.ini"), std::string("new\0bytes\r\n", 11));
#ifndef _WIN32
    EXPECT_EQ(fs::status(folder.path() / "out.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    EXPECT_EQ(FilesIn(folder.path()), 1);
}

TEST(DiskFileSystem, ReplacingALinkWritesItsTargetAndKeepsTheLink) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: symbolic links need a privilege on Windows and Wine";
#endif
    TempFolder folder;
    DiskFileSystem disk;
    folder.write("real.ini", "old");
    fs::create_symlink(folder.path() / "real.ini", folder.path() / "link.ini");
    // Putting a new file in place under the name link.ini would destroy the link, so the link has
    // to be followed before the target is replaced.
    ASSERT_TRUE(Replace(disk, folder.file("link.ini"), "new"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.ini"));
    EXPECT_EQ(folder.read("real.ini"), "new");
}

// The words of the system's own programs for a read that failed, in the system's language.
TEST(DiskFileSystem, GivesTheSystemsReasonForAFailedRead) {
    TempFolder folder;
    DiskFileSystem disk;
    fs::create_directory(folder.path() / "folder");
    folder.write("in.ini", "x");
    EXPECT_FALSE(disk.read(folder.file("missing.ini")));
    const std::string missing = disk.failureReason();
    EXPECT_FALSE(missing.empty());
    EXPECT_FALSE(disk.read(folder.file("folder")));
    const std::string aFolder = disk.failureReason();
    EXPECT_FALSE(aFolder.empty());
    EXPECT_NE(aFolder, missing);
    EXPECT_TRUE(disk.read(folder.file("in.ini")));
    EXPECT_EQ(disk.failureReason(), "") << "each read sets it anew";
#ifndef _WIN32
    // These are the C library's English texts for ENOENT and EISDIR, so the comparison is made on
    // POSIX systems only.
    EXPECT_EQ(missing, "No such file or directory");
    EXPECT_EQ(aFolder, "Is a directory");
#endif
}

TEST(DiskFileSystem, KnowsFilesFoldersAndOneFileUnderTwoNames) {
    TempFolder folder;
    DiskFileSystem disk;
    folder.write("a.ini", "x");
    // A hard link gives one file two names that no comparison of path text could match, so
    // sameFile has to compare the files themselves.
    fs::create_hard_link(folder.path() / "a.ini", folder.path() / "b.ini");
    fs::create_directory(folder.path() / "dir");
    EXPECT_TRUE(disk.isFile(folder.file("a.ini")));
    EXPECT_FALSE(disk.isFile(folder.file("dir")));
    EXPECT_FALSE(disk.isFile(folder.file("missing")));
    EXPECT_TRUE(disk.sameFile(folder.file("a.ini"), folder.file("b.ini")));
    EXPECT_TRUE(disk.sameFile(folder.file("a.ini"), folder.file("dir/../a.ini")));
    EXPECT_FALSE(disk.sameFile(folder.file("a.ini"), folder.file("missing")));
    EXPECT_EQ(disk.read(folder.file("a.ini"))->bytes, "x");
    EXPECT_EQ(disk.read(folder.file("dir")), std::nullopt);
    EXPECT_FALSE(disk.canWrite(folder.file("dir")));
    EXPECT_FALSE(disk.canWrite(folder.file("nowhere/x.ini")));
    // The answer for a file that does not exist yet is about its folder, and finding it out must
    // not leave a new file behind.
    EXPECT_TRUE(disk.canWrite(folder.file("new.ini")));
    EXPECT_FALSE(fs::exists(folder.path() / "new.ini"));
    EXPECT_FALSE(Replace(disk, folder.file("nowhere/x.ini"), "x"));
    EXPECT_EQ(disk.create(folder.file("dir")).file, nullptr);
    EXPECT_TRUE(disk.prepareFolder(folder.file("made/deeper")));
    EXPECT_TRUE(fs::is_directory(folder.path() / "made/deeper"));
}

// However small the stated size, a read stops one byte past the limit; a file of the stated size
// is read into one buffer of exactly that size.
TEST(ReadBounded, StopsOneBytePastTheLimitAndNeedsNoSecondBuffer) {
    // Fills each request whole and never reports an end, so only ReadBounded's own limit can stop
    // the reading.
    const auto endless = [](char* buffer, std::size_t count) {
        std::fill_n(buffer, count, 'x');
        return std::optional(count);
    };
    // A stated size of 10 is far too small and 16 times the limit far too large, yet both stop at
    // the same place. The extra byte lets a caller tell a file over the limit from one exactly at
    // it.
    EXPECT_EQ(ReadBounded(10, endless)->size(), kFileSizeLimit + 1);
    EXPECT_EQ(ReadBounded(kFileSizeLimit * 16, endless)->size(), kFileSizeLimit + 1);

    constexpr std::size_t kSize = 1 << 20;
    // Counts down from 1 << 20 = 1048576 bytes; once it is 0 the source gives 0 bytes, which marks
    // the end of the data.
    std::size_t left = kSize;
    const auto file = [&left](char* buffer, std::size_t count) {
        const std::size_t given = std::min(count, left);
        std::fill_n(buffer, given, 'y');
        left -= given;
        return std::optional(given);
    };
    const auto bytes = ReadBounded(kSize, file);
    EXPECT_EQ(bytes->size(), kSize);
    EXPECT_EQ(bytes->capacity(), kSize);
    // An empty optional is a failed read, unlike a count of 0, and must not come back as an empty
    // or partial file.
    EXPECT_EQ(ReadBounded(kSize, [](char*, std::size_t) { return std::optional<std::size_t>(); }),
              std::nullopt);
}

}  // namespace
}  // namespace mirquet
