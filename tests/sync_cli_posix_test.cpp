// mirquet-cli sync end to end: the real binary on two copies of a real users' file in a fresh
// folder, its data folder there too; the copies edited on both sides between two syncs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/file_forms.h"
#include "support/cli_files.h"
#include "support/edited_copies.h"
#include "support/file_bytes.h"
#include "support/shell.h"
#include "support/temp_folder.h"
#include "testing/test_session.h"

namespace mirquet {
namespace {

using testing::Inserted;
using testing::Quoted;
using testing::ShellResult;

// Each test gets a fresh folder, so no test sees the files or the sync records of another.
class SyncCliOnPosix : public ::testing::Test {
  protected:
    // The assignment in front of the command sets the variable for that command only, which keeps
    // the program's data inside the test's folder and away from the user's own. The status is the
    // program's exit status.
    ShellResult sync(const std::string& arguments) {
        return testing::RunShell(folder, "XDG_DATA_HOME=" + Quoted(folder.file("data")) + " " +
                                             testing::Cli("sync " + arguments));
    }

    testing::TempFolder folder;
};

// Decoding first lets a UTF-16 file be searched for the same plain strings as an 8-bit one.
std::string TextOf(const std::string& bytes) {
    return DecodeFile(bytes).text;
}

TEST_F(SyncCliOnPosix, RealCopiesEditedOnBothSidesHoldEveryEditAfterwards) {
    const std::string corpus = testing::CorpusFolder();
    if (corpus.empty()) {
        GTEST_SKIP() << "the real users' files are not at hand (../shared/corpus/real)";
    }
    // An 8-bit file and a UTF-16 one, each with a hotlist and the left panel's state.
    for (const auto& [name, panel] :
         {std::pair("ini-002.ini", "[left]"), std::pair("ini-003.ini", "[Left]")}) {
        const std::string original = testing::ReadBytes(std::filesystem::path(corpus) / name);
        folder.write("this.ini", original);
        folder.write("other.ini", original);
        // The copies are equal, so nothing changes, but this sync records the state that the next
        // one compares with. It needs --yes because a first sync asks before it goes on.
        const ShellResult first = sync("--yes this.ini other.ini");
        ASSERT_EQ(first.status, 0) << name << first.err;
        EXPECT_EQ(first.out, "This PC: no change; other copy: no change\n") << name;

        folder.write("this.ini", Inserted(Inserted(original, "[Configuration]", "MirquetThis=1"),
                                          panel, "MirquetPanel=this"));
        folder.write("other.ini", Inserted(original, "[Configuration]", "MirquetOther=2"));
        // No --yes here: an earlier sync of the pair is known by now, so no question is expected.
        const ShellResult second = sync("this.ini other.ini");
        ASSERT_EQ(second.status, 0) << name << second.err;
        // This copy gained two lines, yet the other is told of one, because the panel's line is
        // not passed on. The one setting added to this PC is MirquetOther.
        EXPECT_EQ(second.out, "This PC: 1 setting added; other copy: 1 setting added\n") << name;
        const std::string thisText = TextOf(folder.read("this.ini"));
        const std::string otherText = TextOf(folder.read("other.ini"));
        for (const char* edit : {"MirquetThis=1", "MirquetOther=2"}) {
            EXPECT_NE(thisText.find(edit), std::string::npos) << name << " " << edit;
            EXPECT_NE(otherText.find(edit), std::string::npos) << name << " " << edit;
        }
        // The panels' state stays this PC's own; apart from it, the copies are equal.
        EXPECT_EQ(otherText.find("MirquetPanel=this"), std::string::npos) << name;
        std::string withoutPanel = thisText;
        // The line end goes too, as two characters or one by the original's form. If the sync lost
        // the line, find returns npos and erase throws, which fails the test.
        withoutPanel.erase(withoutPanel.find("MirquetPanel=this"),
                           std::string("MirquetPanel=this").size() +
                               (DecodeFile(original).form.lineEnd == LineEnd::CrLf ? 2 : 1));
        EXPECT_EQ(withoutPanel, otherText) << name;
        // The next file is synced under the same two names, so the record of this one must go for
        // that sync to be a first one again.
        std::filesystem::remove_all(folder.path() / "data");
    }
}

TEST_F(SyncCliOnPosix, ConflictsWithoutATerminalAreListedAndNothingIsWritten) {
    folder.write("this.ini", testing::CrLf({"[Configuration]", "A=1"}));
    folder.write("other.ini", testing::CrLf({"[Configuration]", "A=2"}));
    // The --yes option answers the question about a first sync but does not settle a conflict;
    // that takes a terminal or --prefer.
    const ShellResult listed = sync("--yes this.ini other.ini");
    EXPECT_EQ(listed.status, 1);
    EXPECT_EQ(listed.out, "");
    EXPECT_NE(listed.err.find("mirquet-cli: conflict 1 of 1, in [Configuration]\n"
                              "  this copy:\n    A=1\n  other copy:\n    A=2\n"),
              std::string::npos)
        << listed.err;
    EXPECT_EQ(folder.read("this.ini"), testing::CrLf({"[Configuration]", "A=1"}));
    // No record may be left either, or a later sync would take the unsettled state as agreed.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data"));

    // Still a first sync, as the failed one recorded nothing, so --yes is given again; the other
    // copy's value then lands in both files.
    const ShellResult settled = sync("--yes --prefer other this.ini other.ini");
    EXPECT_EQ(settled.status, 0) << settled.err;
    EXPECT_EQ(folder.read("this.ini"), testing::CrLf({"[Configuration]", "A=2"}));
    EXPECT_EQ(folder.read("other.ini"), folder.read("this.ini"));
}

TEST_F(SyncCliOnPosix, EachConflictIsAnsweredAtATerminal) {
    // The shell's command -v exits with a status other than 0 when the tool is not found.
    if (testing::RunShell(folder, "command -v script").status != 0) {
        GTEST_SKIP() << "script(1), which gives the program a terminal, is not installed";
    }
    folder.write("this.ini", testing::CrLf({"[Configuration]", "A=1", "B=1"}));
    folder.write("other.ini", testing::CrLf({"[Configuration]", "A=2", "B=2"}));
    // An answer that is neither is asked again.
    const ShellResult result =
        testing::RunShell(folder, "printf 'maybe\\nt\\nother\\n' | script -qec " +
                                      Quoted("XDG_DATA_HOME=" + Quoted(folder.file("data")) + " " +
                                             testing::Cli("sync --yes this.ini other.ini")) +
                                      " /dev/null");
    // With -e, script passes on the exit status of the command it ran, so this is the status of
    // mirquet-cli. That command is quoted twice, once for the outer shell and once for the one
    // script starts.
    EXPECT_EQ(result.status, 0) << result.out;
    // Of the three answers typed, "maybe" is refused and asked again, "t" keeps this copy's A=1
    // and "other" takes B=2. A single letter and a whole word are thus both accepted.
    EXPECT_EQ(folder.read("this.ini"), testing::CrLf({"[Configuration]", "A=1", "B=2"}));
    EXPECT_EQ(folder.read("other.ini"), folder.read("this.ini"));
}

TEST_F(SyncCliOnPosix, AFirstSyncIsAskedAboutAndAnsweredNoWithoutATerminal) {
    folder.write("this.ini", testing::CrLf({"[Configuration]", "A=1"}));
    folder.write("other.ini", testing::CrLf({"[Configuration]", "B=2"}));
    // Standard input is /dev/null here, so the question cannot be answered and counts as No:
    // status 1 and an untouched file.
    const ShellResult result = sync("this.ini other.ini");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("No earlier sync of these two copies is known"), std::string::npos);
    EXPECT_NE(result.err.find("--yes answers Yes"), std::string::npos);
    EXPECT_EQ(folder.read("this.ini"), testing::CrLf({"[Configuration]", "A=1"}));
    // Status 2 marks a wrong command line, here an unknown side to prefer and then a missing
    // second file, as distinct from the 1 of a sync that was not carried out.
    EXPECT_EQ(sync("--prefer both this.ini other.ini").status, 2);
    EXPECT_EQ(sync("this.ini").status, 2);
}

}  // namespace
}  // namespace mirquet
