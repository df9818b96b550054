// What replacing a file keeps and what it refuses, end to end on the real binary (POSIX): links
// in shared folders, the file's rights, files that could not be kept as they were, a system
// without /proc, a file swapped between the check and the write, and a folder that cannot be
// synced. Most set-ups need root (to give files away, to act as nobody, to mount); they skip with
// a message elsewhere.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/disk_file_system.h"
#include "support/cli_files.h"
#include "support/named_cases.h"
#include "support/shell.h"
#include "support/temp_folder.h"
#include "testing/test_session.h"

namespace mirquet {

namespace fs = std::filesystem;
using testing::Cli;
using testing::CrLf;
using testing::FilesIn;
using testing::kIni;
using testing::kSeparated;
using testing::Quoted;
using testing::RunShell;
using testing::ShellResult;
using testing::TempFolder;
const std::string kCannotOpenOutput = "Unable to open file for Output.\n\nFile:  \n";

// The end of a report whose last detail is the reason.
std::string ReasonShown(const std::string& reason) {
    return "\n\nReason:  \n" + reason + "\n";
}
// LeakSanitizer, where the tests are built with it, cannot run under strace.
const std::string kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0 ";

std::string AsNobody(const std::string& commandLine) {
    return "setpriv --reuid=65534 --regid=65534 --clear-groups " + commandLine;
}

// The status of what stands at the path itself, links not followed.
struct stat LinkStatus(const fs::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

#define SKIP_UNLESS_ROOT()                                                                       \
    if (::geteuid() != 0) {                                                                      \
        GTEST_SKIP() << "only root can give files away, act as nobody or mount, as set up here"; \
    }

// A link in a shared folder (sticky, writable by all) is followed only when it belongs to the
// running user or to the folder's owner: another user's link must not lead root's write into a
// private file or folder, whether it stands for the file or for a folder on the way to it.
struct SharedLinkCase {
    const char* name;
    uid_t folderOwner;
    uid_t linkOwner;
    const char* link;     // in the shared folder
    const char* linkTo;   // from the shared folder
    const char* output;   // from the test's folder
    const char* reached;  // from the test's folder: where the output is written when followed
    bool followed;
};

class LinkInASharedFolderOnPosix : public ::testing::TestWithParam<SharedLinkCase> {};

TEST_P(LinkInASharedFolderOnPosix, IsFollowedOnlyWhenTheKernelWouldFollowIt) {
    SKIP_UNLESS_ROOT();
    const SharedLinkCase& c = GetParam();
    TempFolder folder;
    folder.write("in.ini", kIni);
    fs::create_directories(folder.path() / "shared");
    fs::create_directories(folder.path() / "private");
    ASSERT_EQ(::chmod(folder.file("shared").c_str(), 01777), 0);
    ASSERT_EQ(::chown(folder.file("shared").c_str(), c.folderOwner, 0), 0);
    ASSERT_EQ(::chmod(folder.file("private").c_str(), 0700), 0);
    folder.write("private/secret.ini", kIni);
    ASSERT_EQ(::chmod(folder.file("private/secret.ini").c_str(), 0600), 0);
    const fs::path link = folder.path() / "shared" / c.link;
    fs::create_symlink(c.linkTo, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, 0), 0);

    const ShellResult result = RunShell(folder, Cli(std::string("format in.ini ") + c.output));
    EXPECT_TRUE(fs::is_symlink(link));
    if (c.followed) {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(folder.read(c.reached), kSeparated);
        return;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(kCannotOpenOutput + c.output +
                              ReasonShown("The file is a symbolic link in a shared folder that "
                                          "neither this user nor the folder's owner made, so it "
                                          "is not followed")),
              std::string::npos)
        << result.err;
    EXPECT_EQ(folder.read("private/secret.ini"), kIni);
    EXPECT_EQ(FilesIn(folder.path() / "private"), std::vector<std::string>{"secret.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkInASharedFolderOnPosix,
    ::testing::Values(
        SharedLinkCase{"anotherUsersLinkToAPrivateFile", 0, 65534, "out.ini",
                       "../private/secret.ini", "shared/out.ini", "private/secret.ini", false},
        SharedLinkCase{"anotherUsersDanglingLink", 0, 65534, "out.ini", "../private/new.ini",
                       "shared/out.ini", "private/new.ini", false},
        SharedLinkCase{"ownLink", 0, 0, "out.ini", "../private/secret.ini", "shared/out.ini",
                       "private/secret.ini", true},
        SharedLinkCase{"ownDanglingLink", 0, 0, "out.ini", "../private/new.ini", "shared/out.ini",
                       "private/new.ini", true},
        SharedLinkCase{"linkOfTheFoldersOwner", 65534, 65534, "out.ini", "../private/secret.ini",
                       "shared/out.ini", "private/secret.ini", true},
        // The link is a folder on the way to the output, at once or after more of the path.
        SharedLinkCase{"anotherUsersParentLink", 0, 65534, "plink", "../private",
                       "shared/plink/secret.ini", "private/secret.ini", false},
        SharedLinkCase{"anotherUsersParentLinkToANewFile", 0, 65534, "plink", "../private",
                       "shared/plink/new.ini", "private/new.ini", false},
        SharedLinkCase{"anotherUsersLinkFurtherUp", 0, 65534, "plink", "..",
                       "shared/plink/private/secret.ini", "private/secret.ini", false},
        SharedLinkCase{"ownParentLink", 0, 0, "plink", "../private", "shared/plink/secret.ini",
                       "private/secret.ini", true},
        SharedLinkCase{"parentLinkOfTheFoldersOwner", 65534, 65534, "plink", "../private",
                       "shared/plink/secret.ini", "private/secret.ini", true}),
    testing::CaseName());

// The settings file is written, and its folder made, through the same disk: another user's link
// in a shared folder leads neither there, and one's own does.
TEST(ReplacementOnPosix, TheSettingsFolderIsMadeOnlyThroughLinksTheKernelWouldFollow) {
    SKIP_UNLESS_ROOT();
    TempFolder folder;
    fs::create_directories(folder.path() / "shared");
    fs::create_directories(folder.path() / "private");
    ASSERT_EQ(::chmod(folder.file("shared").c_str(), 01777), 0);
    fs::create_symlink("../private", folder.path() / "shared/plink");
    DiskFileSystem disk;
    for (const uid_t linkOwner : {65534U, 0U}) {
        SCOPED_TRACE("the link's owner " + std::to_string(linkOwner));
        ASSERT_EQ(::lchown(folder.file("shared/plink").c_str(), linkOwner, 0), 0);
        const bool followed = linkOwner == 0;
        EXPECT_EQ(disk.prepareFolder(folder.file("shared/plink/mirquet")), followed);
        EXPECT_EQ(fs::is_directory(folder.path() / "private/mirquet"), followed);
        EXPECT_EQ(disk.canWrite(folder.file("shared/plink/Mirquet.cfg")), followed);
    }
}

// A replacement must keep the file as it was but for its content; when it could not, the
// output is refused with the reason, and the file stays as it is.
struct KeepCase {
    const char* name;
    const char* setUp;  // shell commands in the test's folder, which nobody may enter
    bool asNobody;
    const char* output;
    const char* reason;
};

class ReplacementThatCannotKeepTheFileOnPosix : public ::testing::TestWithParam<KeepCase> {};

TEST_P(ReplacementThatCannotKeepTheFileOnPosix, IsRefusedWithItsReason) {
    SKIP_UNLESS_ROOT();
    const KeepCase& c = GetParam();
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    folder.write("in.ini", kIni);
    fs::create_directories(folder.path() / "theirs");
    ASSERT_EQ(::chown(folder.file("theirs").c_str(), 65534, 65534), 0);
    folder.write(c.output, kIni);
    if (RunShell(folder, c.setUp).status != 0) {
        GTEST_SKIP() << "the set-up cannot be made here (setfattr is Debian's attr): " << c.setUp;
    }
    const struct stat before = LinkStatus(folder.path() / c.output);

    const std::string run = Cli(std::string("format in.ini ") + c.output);
    const ShellResult result = RunShell(folder, c.asNobody ? AsNobody(run) : run);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(kCannotOpenOutput + c.output + ReasonShown(c.reason)),
              std::string::npos)
        << result.err;
    const struct stat after = LinkStatus(folder.path() / c.output);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(folder.read(c.output), kIni);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplacementThatCannotKeepTheFileOnPosix,
    ::testing::Values(
        // The kernel's rule for files in /tmp: another user's file there is not root's to write.
        KeepCase{"anotherUsersFileInASharedFolder",
                 "chown 0 theirs && chmod 1777 theirs && chown 65534 theirs/out.ini", false,
                 "theirs/out.ini",
                 "The file belongs to another user in a shared folder, so it is not replaced"},
        // A folder of nobody's own would let a rename replace root's file.
        KeepCase{"notWritableForThisUser", "chmod 644 theirs/out.ini", true, "theirs/out.ini",
                 "The file is not writable for this user"},
        KeepCase{"ownerNotKeepable", "chgrp 65534 theirs/out.ini && chmod 664 theirs/out.ini", true,
                 "theirs/out.ini",
                 "The file belongs to another user, and this user cannot keep that owner"},
        KeepCase{"groupNotKeepable", "chown 65534:0 theirs/out.ini", true, "theirs/out.ini",
                 "The file belongs to a group that this user cannot give a file to"},
        KeepCase{"twoHardLinks", "ln out.ini second-name.ini", false, "out.ini",
                 "The file has 2 hard links, which replacing it would split"},
        KeepCase{"readOnly", "chmod 444 out.ini", false, "out.ini", "The file is read-only"},
        KeepCase{"statusUnreadable",
                 "mkdir closed && chmod 700 closed && mv theirs/out.ini closed/out.ini && "
                 "ln -s ../closed/out.ini theirs/out.ini",
                 true, "theirs/out.ini", "The file's status cannot be read: Permission denied"},
        // Only a process with the capability may set a "security." attribute (but for a file
        // capability, which needs another).
        KeepCase{"securityAttributeNotKeepable",
                 "chown 65534:65534 theirs/out.ini && setfattr -n security.note -v kept "
                 "theirs/out.ini",
                 true, "theirs/out.ini",
                 "The file's extended attribute security.note cannot be kept: Operation not "
                 "permitted"}),
    testing::CaseName());

// The output of a command run in the folder, or a reason to skip when the tool is missing.
std::optional<std::string> Listing(const TempFolder& folder, const std::string& commandLine) {
    const ShellResult result = RunShell(folder, commandLine);
    return result.status == 0 ? std::optional(result.out) : std::nullopt;
}

// The replacement has the rights of the file it replaces, no more and no fewer: a list of its
// own is kept, and a folder's default list does not reach a file that had none.
struct RightsCase {
    const char* name;
    const char* setUp;  // the output is out/out.ini
};

class RightsOfTheReplacedFileOnPosix : public ::testing::TestWithParam<RightsCase> {};

TEST_P(RightsOfTheReplacedFileOnPosix, AreKept) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    fs::create_directories(folder.path() / "out");
    folder.write("out/out.ini", kIni);
    if (RunShell(folder, GetParam().setUp).status != 0) {
        GTEST_SKIP() << "setfacl and setfattr (Debian's acl and attr), a file system with access "
                        "control lists and user attributes, and root for other attributes are "
                        "needed";
    }
    const std::string listRights = "getfacl -c out/out.ini && getfattr -d -m - out/out.ini";
    const auto before = Listing(folder, listRights);
    ASSERT_TRUE(before);
    ASSERT_EQ(RunShell(folder, Cli("format in.ini out/out.ini")).status, 0);
    EXPECT_EQ(Listing(folder, listRights), before);
    EXPECT_EQ(folder.read("out/out.ini"), kSeparated);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RightsOfTheReplacedFileOnPosix,
    ::testing::Values(
        RightsCase{"listAndAttributes",
                   "setfacl -m u:nobody:rw out/out.ini && setfattr -n user.note -v kept "
                   "out/out.ini"},
        // Every namespace that root may write.
        RightsCase{"trustedAndSecurityAttributes",
                   "setfattr -n trusted.note -v kept out/out.ini && setfattr -n security.note -v "
                   "kept out/out.ini && setfattr -n user.note -v kept out/out.ini"},
        RightsCase{"noListInAFolderWithADefaultList",
                   "chmod 640 out/out.ini && setfacl -d -m u:nobody:rwx,m::rwx out"}),
    testing::CaseName());

TEST(ReplacementOnPosix, ANewFileGetsWhatTheFolderGivesANewFile) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    fs::create_directories(folder.path() / "acl");
    if (RunShell(folder, "setfacl -d -m u:nobody:rw,g::r,o::- acl").status != 0) {
        GTEST_SKIP() << "setfacl (Debian's acl) and a file system with access control lists are "
                        "needed";
    }
    for (const char* umask : {"022", "077"}) {
        SCOPED_TRACE(std::string("umask ") + umask);
        ASSERT_EQ(RunShell(folder, "umask " + std::string(umask) + " && touch acl/touched && " +
                                       Cli("format in.ini acl/new"))
                      .status,
                  0);
        EXPECT_EQ(Listing(folder, "getfacl -c acl/new"), Listing(folder, "getfacl -c acl/touched"));
        fs::remove(folder.path() / "acl/new");
        fs::remove(folder.path() / "acl/touched");
    }
}

TEST(ReplacementOnPosix, WithoutProcAnOutputGoesThroughANamedTemporaryFile) {
    SKIP_UNLESS_ROOT();
    TempFolder folder;
    folder.write("in.ini", kIni);
    folder.write("old.ini", kIni);
    ASSERT_EQ(::chmod(folder.file("old.ini").c_str(), 0640), 0);
    // A bare /proc, but for the one file the sanitizers, where the tests are built with them,
    // read their options from.
    const std::string bareProc =
        "mount -t tmpfs none /proc && mkdir /proc/self && "
        "printf 'ASAN_OPTIONS=detect_leaks=0\\0' > /proc/self/environ";
    const std::string withoutProc =
        "unshare -m sh -c " + Quoted(bareProc + " && " + Cli("format in.ini new.ini") + " && " +
                                     Cli("format in.ini old.ini"));
    if (RunShell(folder, "unshare -m sh -c 'mount -t tmpfs none /proc'").status != 0) {
        GTEST_SKIP() << "this system does not permit a mount namespace with a bare /proc";
    }
    const ShellResult result = RunShell(folder, withoutProc);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(folder.read("new.ini"), kSeparated);
    EXPECT_EQ(folder.read("old.ini"), kSeparated);
    EXPECT_EQ(LinkStatus(folder.path() / "old.ini").st_mode & 07777, 0640U);
    EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"in.ini", "new.ini", "old.ini"}));
}

// A run that writes into a folder first removes the temporary files that a killed run of the
// same user left there; whatever may be another user's, still in use, or another kind of file
// stays.
struct LeftoverCase {
    const char* name;
    const char* setUp;  // makes `file` in the output's folder
    const char* file;
    bool needsRoot;
    bool removed;
};

class LeftoverTemporaryOnPosix : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(LeftoverTemporaryOnPosix, IsRemovedOnlyWhenItIsSurelyTheUsersOwnAndStale) {
    const LeftoverCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    TempFolder folder;
    folder.write("in.ini", kIni);
    ASSERT_EQ(RunShell(folder, c.setUp).status, 0) << c.setUp;
    const ShellResult result = RunShell(folder, Cli("format in.ini out.ini"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(folder.read("out.ini"), kSeparated);
    EXPECT_EQ(fs::exists(fs::symlink_status(folder.path() / c.file)), !c.removed);
}

#define STALE "touch -d '2 minutes ago' "
INSTANTIATE_TEST_SUITE_P(
    Table, LeftoverTemporaryOnPosix,
    ::testing::Values(
        LeftoverCase{"ownStale", STALE ".mirquet-0123456789ab.tmp", ".mirquet-0123456789ab.tmp",
                     false, true},
        LeftoverCase{"ownFresh", "touch .mirquet-0123456789ab.tmp", ".mirquet-0123456789ab.tmp",
                     false, false},
        LeftoverCase{"anotherUsers",
                     STALE ".mirquet-0123456789ab.tmp && chown 65534 .mirquet-0123456789ab.tmp",
                     ".mirquet-0123456789ab.tmp", true, false},
        LeftoverCase{"withTwoLinks",
                     STALE ".mirquet-0123456789ab.tmp && ln .mirquet-0123456789ab.tmp kept.ini",
                     ".mirquet-0123456789ab.tmp", false, false},
        LeftoverCase{"aLink",
                     "ln -s in.ini .mirquet-0123456789ab.tmp && touch -h -d '2 minutes ago' "
                     ".mirquet-0123456789ab.tmp",
                     ".mirquet-0123456789ab.tmp", false, false},
        LeftoverCase{"aFolder",
                     "mkdir .mirquet-0123456789ab.tmp && " STALE ".mirquet-0123456789ab.tmp",
                     ".mirquet-0123456789ab.tmp", false, false},
        LeftoverCase{"anotherName", STALE ".mirquet-0123456789AB.tmp", ".mirquet-0123456789AB.tmp",
                     false, false}),
    testing::CaseName());
#undef STALE

// A file put in the output's place between the check and the write is never written: here the
// output keeps turning from an INI file into a link to a file that is not one, which the check
// would have asked about, and back.
TEST(ReplacementOnPosix, AFileSwappedInAfterTheCheckIsNeverWritten) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    const std::string victim = CrLf({"not an INI file"});
    folder.write("victim", victim);
    std::atomic<bool> running = true;
    std::thread swapper([&] {
        const fs::path out = folder.path() / "out.ini";
        for (int turn = 0; running; ++turn) {
            std::error_code ignored;
            if (turn % 2 == 0) {
                folder.write("next.ini", kIni);
                fs::rename(folder.path() / "next.ini", out, ignored);
            } else {
                fs::create_symlink("victim", folder.path() / "next.link", ignored);
                fs::rename(folder.path() / "next.link", out, ignored);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const auto began = std::chrono::steady_clock::now();
    int runs = 0;
    int written = 0;
    for (; runs < 300 && std::chrono::steady_clock::now() - began < std::chrono::seconds(30);
         ++runs) {
        const ShellResult result = RunShell(folder, Cli("format in.ini out.ini"));
        ASSERT_TRUE(result.status == 0 || result.status == 1) << result.err;
        written += result.status == 0 ? 1 : 0;
        ASSERT_EQ(folder.read("victim"), victim) << "run " << runs << ":\n" << result.err;
    }
    running = false;
    swapper.join();
    RecordProperty("runs", runs);
    RecordProperty("runs that wrote the output", written);
}

TEST(ReplacementOnPosix, AFolderThatCannotBeSyncedIsReportedWithTheContentInPlace) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    folder.write("out.ini", kIni);
    if (RunShell(folder, "strace -f -qq -o /dev/null true").status != 0) {
        GTEST_SKIP() << "strace is missing or may not trace here";
    }
    // The first fsync is the output's, the second its folder's.
    const ShellResult result = RunShell(folder, kNoLeakCheck +
                                                    "strace -f -qq -o /dev/null -e trace=fsync "
                                                    "-e inject=fsync:error=EIO:when=2 " +
                                                    Cli("format in.ini out.ini"));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "mirquet-cli: Ending Sub NumToSep:\nThe output file has its new content, but it may "
              "not survive a power cut.\n\nFile:  \nout.ini\n\nReason:  \nIts folder cannot be "
              "synced: Input/output error\n");
    EXPECT_EQ(folder.read("out.ini"), kSeparated);
}

}  // namespace mirquet
