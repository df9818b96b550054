// How mirquet-cli treats the files around it, end to end on the real binary (POSIX): only
// ordinary files are replaced, links stay links, modes and owners are kept, standard output is
// checked, inputs are bounded, and a run killed at any moment leaves the old or the complete
// new file and nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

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
using testing::RunShell;
using testing::ShellResult;
using testing::TempFolder;

// Searched for within the error text, because a file and a reason can stand around it.
const std::string kCannotOpenOutput = "Unable to open file for Output.";

// What stands at the output path; each kind is made in the test's folder.
enum class Node { Fifo, Socket, CharacterDevice, LinkLoop };

struct NodeCase {
    const char* name;
    Node node;
};

// Makes the node at "out"; false when the system does not permit it here.
bool MakeNode(const TempFolder& folder, Node node) {
    const std::string path = folder.file("out");
    switch (node) {
        case Node::Fifo:
            return ::mkfifo(path.c_str(), 0644) == 0;
        case Node::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The path has to be shorter than sun_path, which is a small fixed array: copy() adds
            // no terminator, and the zeroed address supplies it from the byte left over. A
            // temporary folder with a long path therefore ends in a skipped test.
            if (fd < 0 || path.size() >= sizeof address.sun_path) {
                return false;
            }
            path.copy(address.sun_path, path.size());
            // Binding is what makes the socket's file; closing the descriptor afterwards does not
            // remove it, so the node stays for the run.
            const bool bound =
                ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            return bound;
        }
        // Making a device node takes privileges, so for an ordinary user this is usually false and
        // the case is skipped.
        case Node::CharacterDevice:
            // The same device as /dev/null: major 1, minor 3.
            return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        // "out" leads to "loop2" and that back to "out", so following either link never reaches a
        // file. Unlike the calls above, create_symlink throws when it fails.
        case Node::LinkLoop:
            fs::create_symlink("loop2", folder.path() / "out");
            fs::create_symlink("out", folder.path() / "loop2");
            return true;
    }
    return false;
}

class NotAnOrdinaryFileOnPosix : public ::testing::TestWithParam<NodeCase> {};

TEST_P(NotAnOrdinaryFileOnPosix, IsNeverReadNorReplaced) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    if (!MakeNode(folder, GetParam().node)) {
        GTEST_SKIP() << "this system does not permit making a " << GetParam().name << " here";
    }
    // symlink_status looks at the node itself. Following it would fail for the link loop, and
    // would hide a link that was replaced by a file.
    const auto before = fs::symlink_status(folder.path() / "out").type();
    // A FIFO that the check read would block: the run must end on its own.
    const ShellResult result = RunShell(folder, "timeout 20 " + Cli("format in.ini out"));
    // A run that hangs is ended by timeout with status 124, so it fails here and does not block
    // the whole suite.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(kCannotOpenOutput), std::string::npos) << result.err;
    EXPECT_EQ(fs::symlink_status(folder.path() / "out").type(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, NotAnOrdinaryFileOnPosix,
                         ::testing::Values(NodeCase{"fifo", Node::Fifo},
                                           NodeCase{"socket", Node::Socket},
                                           NodeCase{"characterDevice", Node::CharacterDevice},
                                           NodeCase{"linkLoop", Node::LinkLoop}),
                         testing::CaseName());

// With standard output on a pipe, /dev/stdout leads to something that cannot be replaced like a
// file. The shell by default reports the status of cat, the last command of the pipeline, so the
// refusal is checked through the error text.
TEST(SafeOutputOnPosix, DevStdoutOnAPipeIsRefusedAndNothingIsReplaced) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    const ShellResult result = RunShell(folder, Cli("format in.ini /dev/stdout") + " | cat");
    EXPECT_NE(result.err.find(kCannotOpenOutput), std::string::npos) << result.err;
    // A run as root could put a file in place of the system's own link, which is why the link is
    // looked at afterwards.
    EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
}

TEST(SafeOutputOnPosix, AnInputThatIsNotAnOrdinaryFileIsRefusedAtOnce) {
    TempFolder folder;
    // Nothing ever writes to this FIFO, so a plain open for reading would wait forever; the status
    // 1 expected below shows that the run ended before timeout did.
    ASSERT_EQ(::mkfifo(folder.file("in.ini").c_str(), 0644), 0);
    const ShellResult result = RunShell(folder, "timeout 20 " + Cli("format in.ini out.ini"));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Unable to open file for Input."), std::string::npos) << result.err;
    EXPECT_TRUE(result.err.ends_with("\n\nReason:  \nIt is not an ordinary file\n")) << result.err;
}

TEST(SafeOutputOnPosix, LinksStayLinksAndTheEndOfTheirChainIsWritten) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    fs::create_directories(folder.path() / "a");
    fs::create_directories(folder.path() / "b");
    // Each link resolves relative to its own folder; the chain ends where nothing is yet.
    fs::create_symlink("../b/second", folder.path() / "a/first");
    // Seen from b, this leads to b/target.ini. The full walk is a/first, then ../b/second from a,
    // then target.ini from b. Resolving the last step from the working folder would put the output
    // beside in.ini.
    fs::create_symlink("target.ini", folder.path() / "b/second");
    const ShellResult result = RunShell(folder, Cli("format in.ini a/first"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(folder.path() / "a/first"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "b/second"));
    EXPECT_EQ(folder.read("b/target.ini"), kSeparated);
    // Nothing but the link and the written file may remain in the folder where the chain ends, so
    // a leftover temporary file would fail the test.
    EXPECT_EQ(FilesIn(folder.path() / "b"), (std::vector<std::string>{"second", "target.ini"}));
}

// The output's path is walked one folder at a time as the kernel would walk it: "." and "..",
// links to folders (relative to their own folder, or absolute), and a last name that must be a
// folder or follows a file.
struct PathCase {
    const char* name;
    const char* output;
    const char* written;  // where the output lands, from the test's folder; null when refused
    // Null for the cases that are written; the test returns before it would read it.
    const char* reason;   // the refusal's reason
};

class OutputPathOnPosix : public ::testing::TestWithParam<PathCase> {};

TEST_P(OutputPathOnPosix, LeadsWhereTheKernelsWalkLeads) {
    const PathCase& c = GetParam();
    TempFolder folder;
    folder.write("in.ini", kIni);
    fs::create_directories(folder.path() / "a/b");
    fs::create_symlink("a/b", folder.path() / "relative");
    // The target is a full path, so the walk has to start again from the root at this link, while
    // "relative" continues from the test's folder.
    fs::create_symlink(folder.path() / "a", folder.path() / "absolute");
    const ShellResult result = RunShell(folder, Cli(std::string("format in.ini ") + c.output));
    // Whether a case expects success or a refusal follows from this pointer alone.
    if (c.written != nullptr) {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(folder.read(c.written), kSeparated);
        return;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.ends_with(std::string("\n\nReason:  \n") + c.reason + "\n"))
        << result.err;
}

// "relative/../b/out.ini" tells a real walk from an edit of the text. The link leads to a/b, ".."
// then goes to a, and b/out.ini lands in a/b. Striking out "relative/.." as text would leave
// b/out.ini, whose folder does not exist. The last three cases differ in what the path meets: a
// name that would have to be a folder but is missing, a folder that exists, and a file in the
// middle of the path.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputPathOnPosix,
    ::testing::Values(
        PathCase{"dotAndDotDot", "a/./b/../b/out.ini", "a/b/out.ini", nullptr},
        PathCase{"relativeLinkToAFolder", "relative/out.ini", "a/b/out.ini", nullptr},
        PathCase{"absoluteLinkToAFolder", "absolute/b/out.ini", "a/b/out.ini", nullptr},
        PathCase{"dotDotAfterALink", "relative/../b/out.ini", "a/b/out.ini", nullptr},
        PathCase{"missingFolder", "a/c/out.ini", nullptr,
                 "No temporary file can be made in its folder: No such file or directory"},
        PathCase{"trailingSlash", "a/b/out.ini/", nullptr,
                 "No temporary file can be made in its folder: No such file or directory"},
        PathCase{"aFolderWithATrailingSlash", "a/b/", nullptr, "It is not an ordinary file"},
        PathCase{"aFileAsAFolder", "in.ini/out.ini", nullptr,
                 "The file's status cannot be read: Not a directory"}),
    testing::CaseName());

TEST(SafeOutputOnPosix, ANameOf255BytesWorks) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    // 251 and the 4 of ".ini" make 255 bytes, the longest name that common Linux file systems
    // take. A temporary file named after the target with something added would be too long to
    // make.
    const std::string name = std::string(251, 'n') + ".ini";
    const ShellResult result = RunShell(folder, Cli("format in.ini " + name));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(folder.read(name), kSeparated);
}

struct StandardOutputCase {
    const char* name;
    const char* redirection;
    // The system's text for the error, compared in full together with the lines before it.
    const char* reason;
};

class UnwritableStandardOutputOnPosix : public ::testing::TestWithParam<StandardOutputCase> {};

TEST_P(UnwritableStandardOutputOnPosix, EndsWithStatusOneAndItsReason) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    // An output larger than one block of standard output fails while it is written.
    folder.write("large.ini",
                 CrLf({"[Configuration]"}) + testing::ManySettings(5000, "some value"));
    // The short outputs may sit in a buffer until it is flushed, so their failure can appear as
    // late as the end of the run, while the large one meets it midway. Both ways have to give the
    // same status and message.
    for (const std::string arguments :
         {"format in.ini", "format large.ini", "textconv in.ini", "--version"}) {
        SCOPED_TRACE(arguments);
        const ShellResult result = RunShell(folder, Cli(arguments) + " " + GetParam().redirection);
        EXPECT_EQ(result.status, 1);
        // The whole error text is compared, so a message printed twice or a second complaint fails
        // as well.
        EXPECT_EQ(result.err,
                  std::string("mirquet-cli: Ending output:\nUnable to write to standard "
                              "output.\n\nReason:  \n") +
                      GetParam().reason + "\n");
    }
}

// ">&-" starts the program without descriptor 1, so there is nothing to write to. /dev/full opens
// normally and then fails each write as a full disk would.
INSTANTIATE_TEST_SUITE_P(
    Table, UnwritableStandardOutputOnPosix,
    ::testing::Values(StandardOutputCase{"closed", ">&-", "Bad file descriptor"},
                      StandardOutputCase{"full", "> /dev/full", "No space left on device"}),
    testing::CaseName());

TEST(SafeOutputOnPosix, FilesOver64MiBAreRefusedBeforeTheyAreRead) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    for (const char* name : {"big.ini", "big_out.ini"}) {
        folder.write(name, kIni);
        // One byte over the limit: 67,108,865 bytes. The file still begins with the valid settings
        // written above, and the added rest reads as zeros.
        fs::resize_file(folder.path() / name, 64 * 1024 * 1024 + 1);  // sparse: quick to make
    }
    const ShellResult input = RunShell(folder, Cli("format big.ini out.ini"));
    EXPECT_EQ(input.status, 1);
    EXPECT_NE(input.err.find("Ending Sub OpenFileCheckValid:\nThe Input file is larger than 64 "
                             "MiB.\n\nFile:  \nbig.ini\n"),
              std::string::npos)
        << input.err;
    // An existing output file is bounded too, not just the input.
    const ShellResult output = RunShell(folder, Cli("format in.ini big_out.ini"));
    EXPECT_EQ(output.status, 1);
    EXPECT_NE(output.err.find("The Output file is larger than 64 MiB."), std::string::npos);
    // The unchanged size shows that the refused target was not replaced by the much smaller
    // result.
    EXPECT_EQ(fs::file_size(folder.path() / "big_out.ini"), 64U * 1024 * 1024 + 1);
}

TEST(SafeOutputOnPosix, TheReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
    TempFolder folder;
    folder.write("in.ini", kIni);
    folder.write("private.ini", kIni);
    ::chmod(folder.file("private.ini").c_str(), 0600);
    ASSERT_EQ(RunShell(folder, Cli("format in.ini private.ini")).status, 0);
    // The umask is set in the shell of this one run, so it does not reach the test process or
    // later runs.
    ASSERT_EQ(RunShell(folder, "umask 027 && " + Cli("format in.ini new.ini")).status, 0);
    // Zeroed, so that a stat that fails leaves mode 0, which the comparisons below do not accept.
    struct stat replaced {};
    struct stat created {};
    ::stat(folder.file("private.ini").c_str(), &replaced);
    ::stat(folder.file("new.ini").c_str(), &created);
    // The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(replaced.st_mode & 07777, 0600U);
    // A new file starts from 0666, and umask 027 takes away the group's write bit and all bits of
    // others: 0640.
    EXPECT_EQ(created.st_mode & 07777, 0640U);
    EXPECT_EQ(folder.read("private.ini"), kSeparated);
}

TEST(SafeOutputOnPosix, RootReplacingAnotherUsersFileKeepsItsOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    TempFolder folder;
    folder.write("in.ini", kIni);
    folder.write("theirs.ini", kIni);
    // The ids just have to differ from root's 0: a new file made by root belongs to root, so the
    // owner and group survive a replacement only if the program sets them.
    ASSERT_EQ(::chown(folder.file("theirs.ini").c_str(), 65534, 65534), 0);
    ASSERT_EQ(RunShell(folder, Cli("format in.ini theirs.ini")).status, 0);
    struct stat status {};
    ::stat(folder.file("theirs.ini").c_str(), &status);
    EXPECT_EQ(status.st_uid, 65534U);
    EXPECT_EQ(status.st_gid, 65534U);
}

TEST(SafeOutputOnPosix, AFileSizeLimitIsAWriteFailureThatLeavesTheTargetAlone) {
    TempFolder folder;
    folder.write("in.ini",
                 CrLf({"[Configuration]"}) + testing::ManySettings(400, "a value of some length"));
    folder.write("out.ini", kIni);
    // ulimit -f counts blocks of 1024 bytes: the output is about 12 KiB.
    const ShellResult result = RunShell(folder, "ulimit -f 4 && " + Cli("format in.ini out.ini"));
    // Going over a file size limit raises SIGXFSZ, which ends a process by default. Status 1 with
    // a message means the program outlives the signal and sees the failed write.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Unable to write the output file."), std::string::npos) << result.err;
    EXPECT_EQ(folder.read("out.ini"), kIni);
    // The partly written output must be gone as well, not just kept away from the target.
    EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"in.ini", "out.ini"}));
}

// Killed at any moment, a run leaves the old or the complete new target and no other file.
TEST(SafeOutputOnPosix, ARunKilledAtAnyMomentLeavesTheOldOrTheNewFileAndNothingElse) {
    TempFolder folder;
    std::string big = "[Configuration]\r\n";
    // The keys run from key19000 down to key1, all different, and make a file of about 3 MB, so
    // that a run lasts long enough to be hit in the middle.
    for (int i = 0; i < 19000; ++i) {
        big += "key" + std::to_string(19000 - i) + "=" + std::string(150, 'v') + "\r\n";
    }
    folder.write("in.ini", big);
    const std::string old = CrLf({"[Configuration]", "old=1"});
    testing::TestSession t;
    // The expected result comes from the same conversion run inside the test; the full run below
    // confirms that the program writes exactly this.
    const std::string complete = t.convert(Command::NumToSep, big);
    ASSERT_FALSE(complete.empty());

    // Starts the program directly and not through a shell, so that the returned process id is the
    // program's own and the kill hits it. The child changes folder first because the file names
    // are relative.
    const auto start = [&folder] {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::chdir(folder.path().c_str()) == 0) {
                ::execl(MIRQUET_CLI, MIRQUET_CLI, "format", "in.ini", "out.ini", nullptr);
            }
            ::_exit(127);
        }
        return child;
    };
    // The moments to kill at spread over the time of a whole run, and a little beyond.
    const auto began = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(start(), &status, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - began);
    // This has to hold before the kills begin: if a full run wrote something else, a completed run
    // below would look like a broken file.
    ASSERT_EQ(folder.read("out.ini"), complete);

    std::mt19937 random(20261216);
    // The range ends at 120 percent of the measured time: a whole run of 50,000 microseconds gives
    // moments from 0 to 60,000. The late ones let some runs finish.
    std::uniform_int_distribution<long> moment(0, whole.count() * 6 / 5);
    int replaced = 0;
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Each run starts from the old content again, since an earlier run may have replaced it.
        folder.write("out.ini", old);
        const pid_t child = start();
        // If the program ends during the sleep, its process id stays reserved until waitpid
        // collects it, so the kill cannot hit another process.
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        // Read after waitpid, when the program is gone and can no longer change the file.
        const std::string now = folder.read("out.ini");
        EXPECT_TRUE(now == old || now == complete) << "a file of " << now.size() << " bytes";
        replaced += now == complete ? 1 : 0;
        // SIGKILL cannot be caught, so the program gets no chance to clean up: a temporary file
        // that had a name in this folder at that moment would be listed here.
        EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"in.ini", "out.ini"}));
    }
    // Recorded and not checked, because how many runs finish in time depends on the machine.
    RecordProperty("runs that completed before the kill", replaced);
}

}  // namespace mirquet
