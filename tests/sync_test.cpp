// The sync of two copies on files in memory: the first sync without a base, later ones on the
// base the last one left, conflicts settled either way, the volatile sections left to each copy,
// each copy's form kept, and nothing written where a copy changed or a write failed.
#include "commands/sync.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "commands/sync_store.h"
#include "platform/text/file_forms.h"
#include "testing/memory_file_system.h"
#include "testing/test_session.h"

namespace mirquet {
namespace {

using testing::CrLf;

// Both copies bear the same file name and differ only by folder, so a check for which copy a fault
// means has to compare the whole path.
constexpr const char* kThis = "/pc/Wincmd.ini";
constexpr const char* kOther = "/stick/Wincmd.ini";
constexpr const char* kStore = "/data/sync";

class Sync : public ::testing::Test {
  protected:
    void SetUp() override {
        // Four situations in one pair: A is alike in both, B is held here alone, C is held by the
        // other copy alone, and the volatile [left] differs. Without a base this gives two
        // additions and no conflict, which many tests rely on as their starting point.
        files.files[kThis] = CrLf({"[Configuration]", "A=1", "B=2", "[left]", "path=C:\\"});
        files.files[kOther] = CrLf({"[Configuration]", "A=1", "C=3", "[left]", "path=D:\\"});
    }

    SyncRequest request(bool allSections = false) const {
        return {.thisPath = kThis,
                .otherPath = kOther,
                .storeFolder = kStore,
                .allSections = allSections};
    }

    // PrepareSync returns either a prepared sync or an ErrorReport. A fault is recorded here with
    // ADD_FAILURE, because ASSERT macros cannot be used in a function that returns a value; the
    // caller then goes on with an empty PreparedSync. Tests that expect a refusal call PrepareSync
    // themselves.
    PreparedSync prepare(bool allSections = false) {
        auto prepared = PrepareSync(files, request(allSections));
        if (const auto* fault = std::get_if<ErrorReport>(&prepared)) {
            ADD_FAILURE() << fault->message;
            return {};
        }
        return std::get<PreparedSync>(std::move(prepared));
    }

    // Prepares and applies with the choices, expecting no fault.
    SyncOutcome run(std::vector<SyncChoice> choices = {}, bool allSections = false) {
        const PreparedSync sync = prepare(allSections);
        // Gives one choice per conflict: missing ones are filled with This and surplus ones are
        // cut off. With two conflicts and {Other}, the choices become Other, This. A test that
        // calls run() without choices therefore settles any conflict this PC's way without
        // noticing it.
        choices.resize(sync.conflicts.size(), SyncChoice::This);
        SyncOutcome outcome = ApplySync(files, sync, choices);
        EXPECT_FALSE(outcome.fault) << (outcome.fault ? outcome.fault->message : "");
        return outcome;
    }

    // at() throws where no base has been written, so this may only be called after a sync that got
    // as far as its base.
    std::string base() const { return files.files.at(pair().base); }
    // Worked out from the paths on each call, so it can be used before any sync has run, as when a
    // test checks that no base was left.
    PairFiles pair() const { return PairFilesOf(kStore, kThis, kOther); }

    // Holds the two copies and also what the syncs store under kStore. Comparing files.files as a
    // whole therefore shows that nothing at all was written, not only that the copies are
    // unchanged.
    testing::MemoryFileSystem files;
};

TEST_F(Sync, FirstSyncKeepsWhatBothHoldOnceAndAddsWhatOneHolds) {
    const PreparedSync sync = prepare();
    // No base lies in the store yet, which is what makes this the first sync; the last line of the
    // test prepares again and finds the base just written.
    EXPECT_TRUE(sync.firstSync);
    EXPECT_TRUE(sync.conflicts.empty());
    const SyncOutcome outcome = ApplySync(files, sync, {});
    ASSERT_FALSE(outcome.fault);
    // The volatile [left] stays each copy's own.
    EXPECT_EQ(files.files[kThis],
              CrLf({"[Configuration]", "A=1", "B=2", "C=3", "[left]", "path=C:\\"}));
    EXPECT_EQ(files.files[kOther],
              CrLf({"[Configuration]", "A=1", "B=2", "C=3", "[left]", "path=D:\\"}));
    // The counts are told from the side of the copy that was changed: this PC gained C=3 and the
    // other copy gained B=2.
    EXPECT_EQ(OutcomeSummary(outcome), "This PC: 1 setting added; other copy: 1 setting added");
    EXPECT_EQ(base(), files.files[kThis]);
    EXPECT_EQ(files.files[pair().pairList], "A: /pc/Wincmd.ini\nB: /stick/Wincmd.ini\n");
    EXPECT_FALSE(prepare().firstSync);
}

TEST_F(Sync, FirstSyncMarksWhatTheCopiesHoldDifferently) {
    // A is 1 here and 5 there, and without a base nothing tells which side changed it, so it is a
    // conflict. B=2, held here alone, is an addition and does not raise the count.
    files.files[kOther] = CrLf({"[Configuration]", "A=5", "[left]", "path=D:\\"});
    const PreparedSync sync = prepare();
    ASSERT_EQ(sync.conflicts.size(), 1U);
    EXPECT_EQ(sync.conflicts[0].section, "[Configuration]");
    // The conflict's text ends its lines with LF alone, although both files use CR LF.
    EXPECT_EQ(sync.conflicts[0].thisText, "A=1\n");
    EXPECT_EQ(sync.conflicts[0].otherText, "A=5\n");
}

TEST_F(Sync, FirstSyncMatchesTheMenuEntriesBothCopiesHoldAlike) {
    files.files[kThis] =
        CrLf({"[DirMenu]", "menu1=Projects", "cmd1=cd C:\\Projects", "menu2=Downloads",
              "cmd2=cd C:\\Downloads", "menu3=Music", "cmd3=cd C:\\Music"});
    files.files[kOther] = CrLf({"[DirMenu]", "menu1=Projects", "cmd1=cd E:\\Projects",
                                "menu2=Downloads", "cmd2=cd C:\\Downloads"});
    const PreparedSync sync = prepare();
    // Downloads is alike in both copies and Music is held here alone, so only Projects is in
    // question. Its title and command form one conflict together, since either line without the
    // other would be half an entry.
    ASSERT_EQ(sync.conflicts.size(), 1U);
    EXPECT_EQ(sync.conflicts[0].thisText, "menu1=Projects\ncmd1=cd C:\\Projects\n");
    EXPECT_EQ(sync.conflicts[0].otherText, "menu1=Projects\ncmd1=cd E:\\Projects\n");
    ASSERT_FALSE(ApplySync(files, sync, std::vector{SyncChoice::Other}).fault);
    // Taking the other side for Projects brings in its E: command, while menu3, which only this
    // copy held, is kept and also reaches the other copy.
    EXPECT_EQ(files.files[kThis],
              CrLf({"[DirMenu]", "menu1=Projects", "cmd1=cd E:\\Projects", "menu2=Downloads",
                    "cmd2=cd C:\\Downloads", "menu3=Music", "cmd3=cd C:\\Music"}));
    EXPECT_EQ(files.files[kOther], files.files[kThis]);
}

TEST_F(Sync, LaterSyncsTakeTheEditsOfBothSidesSinceTheLast) {
    // Leaves a base with A=1, B=2 and C=3, against which the edits below are measured.
    run();
    files.files[kThis] = CrLf({"[Configuration]", "A=7", "B=2", "C=3", "[left]", "path=E:\\"});
    // C=3 is missing here but stands in the base and in this PC's copy, so it counts as removed
    // and not as an addition by this PC. A first sync on the same files would have put it back.
    files.files[kOther] = CrLf({"[Configuration]", "A=1", "B=2", "[left]", "path=D:\\"});
    const SyncOutcome outcome = run();
    EXPECT_EQ(files.files[kThis], CrLf({"[Configuration]", "A=7", "B=2", "[left]", "path=E:\\"}));
    EXPECT_EQ(files.files[kOther], CrLf({"[Configuration]", "A=7", "B=2", "[left]", "path=D:\\"}));
    EXPECT_EQ(OutcomeSummary(outcome), "This PC: 1 setting removed; other copy: 1 setting changed");
}

TEST_F(Sync, EachConflictTakesTheChosenSideInBothCopies) {
    // Sets the base to A=1. Both sides then move away from it to different values, which is a
    // conflict even with a base.
    run();
    files.files[kThis] = CrLf({"[Configuration]", "A=this", "B=2", "C=3", "[left]", "path=C:\\"});
    files.files[kOther] = CrLf({"[Configuration]", "A=other", "B=2", "C=3", "[left]", "path=D:\\"});
    for (const auto& [choice, value] :
         {std::pair(SyncChoice::This, "A=this"), std::pair(SyncChoice::Other, "A=other")}) {
        // Applying writes the copies and the store, so the whole file system is put back after
        // each choice. Otherwise the second round would start from copies that already agree and
        // would find no conflict.
        testing::MemoryFileSystem before = files;
        const PreparedSync sync = prepare();
        ASSERT_EQ(sync.conflicts.size(), 1U);
        ASSERT_FALSE(ApplySync(files, sync, std::vector{choice}).fault);
        for (const char* copy : {kThis, kOther}) {
            EXPECT_NE(files.files[copy].find(value), std::string::npos) << copy;
            // The merge marks are looked for as well as the value, since a copy could hold the
            // chosen line inside an unsettled block.
            EXPECT_EQ(files.files[copy].find("<<<<<<<"), std::string::npos) << copy;
        }
        files = before;
    }
}

TEST_F(Sync, SettlingAMenuConflictNumbersTheMenuAgain) {
    const std::string menu = "[DirMenu]";
    files.files[kThis] =
        CrLf({menu, "menu1=Music", "cmd1=cd D:\\Music", "menu2=Docs", "cmd2=cd D:\\Docs"});
    files.files[kOther] = files.files[kThis];
    run();
    // Measured from the base, this PC turned Music into Songs while the other copy removed Music
    // and moved Docs up to number 1. An edit against a removal is one conflict; the new number of
    // Docs does not make a second.
    files.files[kThis] =
        CrLf({menu, "menu1=Songs", "cmd1=cd F:\\Songs", "menu2=Docs", "cmd2=cd D:\\Docs"});
    files.files[kOther] = CrLf({menu, "menu1=Docs", "cmd1=cd D:\\Docs"});
    const PreparedSync sync = prepare();
    ASSERT_EQ(sync.conflicts.size(), 1U);
    EXPECT_EQ(sync.conflicts[0].section, menu);
    ASSERT_FALSE(ApplySync(files, sync, std::vector{SyncChoice::Other}).fault);
    // Choosing the removal leaves Docs alone in the menu, so in this copy it has to go from menu2
    // to menu1 for the numbers to start at 1 without a gap.
    EXPECT_EQ(files.files[kThis], CrLf({menu, "menu1=Docs", "cmd1=cd D:\\Docs"}));
    EXPECT_EQ(files.files[kOther], files.files[kThis]);
}

TEST_F(Sync, ACopyChangedWhileTheUserAnsweredIsNotOverwritten) {
    files.files[kOther] = CrLf({"[Configuration]", "A=5"});
    const PreparedSync sync = prepare();
    // Stands for an edit made while the conflict was on the screen: the choice was made on A=5,
    // but the file now says A=6.
    files.files[kOther] = CrLf({"[Configuration]", "A=6"});
    const testing::MemoryFileSystem before = files;
    const SyncOutcome outcome = ApplySync(files, sync, std::vector{SyncChoice::This});
    ASSERT_TRUE(outcome.fault);
    EXPECT_EQ(outcome.fault->title, kSyncTitle);
    EXPECT_EQ(outcome.fault->file, kOther);
    // The whole store is compared too: a sync stopped here leaves no base, list of the pair or
    // kept version behind.
    EXPECT_EQ(files.files, before.files);
}

TEST_F(Sync, AllSectionsBringsTheVolatileSectionsTogetherToo) {
    run({}, /*allSections=*/true);
    EXPECT_EQ(files.files[kThis], files.files[kOther]);
}

TEST_F(Sync, EachCopyKeepsItsOwnForm) {
    // The other copy is UTF-16 with LF line ends and has no [left]. After the sync it still has
    // all three traits, while this PC's copy stays 8-bit with CR LF.
    files.files[kOther] = EncodeFile("[Configuration]\nA=1\nC=3\n", Encoding::Utf16Le);
    run();
    EXPECT_EQ(files.files[kThis],
              CrLf({"[Configuration]", "A=1", "B=2", "C=3", "[left]", "path=C:\\"}));
    EXPECT_EQ(files.files[kOther],
              EncodeFile("[Configuration]\nA=1\nB=2\nC=3\n", Encoding::Utf16Le));
}

TEST_F(Sync, EightBitTextOfNoCertainCodePageIsNamedByItsCopy) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows reads 8-bit text in its ANSI code page, which is always certain.";
#endif
    // The byte E9 followed by a line end is not valid UTF-8, so it can only be text in some 8-bit
    // code page. The other copy is UTF-16 and raises no such doubt, hence a single note.
    files.files[kThis] = CrLf({"[Configuration]", "A=\xE9"});
    files.files[kOther] = EncodeFile("[Configuration]\r\nB=\xC3\xBC\r\n", Encoding::Utf16Le);
    const PreparedSync sync = prepare();
    ASSERT_EQ(sync.notes.size(), 1U);
    EXPECT_TRUE(sync.notes[0].starts_with(
        "THIS (/pc/Wincmd.ini) holds 8-bit text in a code page that is not certain"))
        << sync.notes[0];
}

TEST_F(Sync, AFaultBeforeTheBaseLeavesTheLastBaseAndSaysWhatWasWritten) {
    run();
    const std::string lastBase = base();
    // This copy changes nothing of its own: the other copy and the base are written.
    const std::vector<std::pair<std::string, std::string>> failures = {
        {kOther, "Unable to write the other copy."},
        {pair().base,
         "Unable to write the base of the sync. The other copy was written: synchronise the two "
         "copies again to finish."},
    };
    // The kept versions add up over the rounds: the first run kept this copy's A=1 content, and
    // both failed syncs start from the same A=2 content, kept once. That makes two versions;
    // keeping it again would have made the third, which is checked for after the loop.
    for (const auto& [failing, message] : failures) {
        files.files[kThis] = CrLf({"[Configuration]", "A=2", "B=2", "C=3", "[left]", "path=C:\\"});
        // Replaces the whole set, so in the second round the other copy can be written again and
        // only the base fails.
        files.failingCommits = {failing};
        const PreparedSync sync = prepare();
        const SyncOutcome outcome = ApplySync(files, sync, {});
        ASSERT_TRUE(outcome.fault) << failing;
        EXPECT_EQ(outcome.fault->file, failing);
        EXPECT_EQ(outcome.fault->message, message);
        EXPECT_EQ(base(), lastBase);
        // An output left open would stay pending; a failed sync has to drop those it did not
        // commit.
        EXPECT_EQ(files.pendingOutputs, 0);
    }
    // Tried again on the same copies, the failed syncs kept this copy's content once.
    EXPECT_FALSE(files.files.contains(PreviousVersionPath(pair(), pair().thisLetter, 3, kThis)));
}

TEST_F(Sync, AResultLongerThanAnyFileThatCanBeReadIsNotWritten) {
    // Each copy of 15,000 lines is read; together they would be 30,000.
    const auto settings = [](const std::string& prefix) {
        std::string text = "[Configuration]\r\n";
        for (int i = 0; i < 15000; ++i) {
            text += prefix + std::to_string(i) + "=1\r\n";
        }
        return text;
    };
    // The prefixes keep the names apart, so no setting meets another and there is no conflict: the
    // result is the sum of both copies.
    files.files[kThis] = settings("this");
    files.files[kOther] = settings("other");
    const testing::MemoryFileSystem before = files;
    // Preparing succeeds, since prepare() would record a fault as a failure. The length is refused
    // only by ApplySync, before it writes anything.
    const PreparedSync sync = prepare();
    const SyncOutcome outcome = ApplySync(files, sync, {});
    ASSERT_TRUE(outcome.fault);
    EXPECT_EQ(outcome.fault->message,
              "The result for the file would have more than 20000 lines, which a later sync "
              "could not read, so neither copy was written.");
    EXPECT_EQ(outcome.fault->file, kThis);
    EXPECT_EQ(files.files, before.files);
}

TEST(SyncStore, APairIsKnownByItsFilesWhicheverCopyIsThisPCs) {
    const PairFiles pair = PairFilesOf(kStore, "/pc/a.ini", "/stick/b.ini");
    const PairFiles turned = PairFilesOf(kStore, "/stick/b.ini", "/pc/a.ini");
    EXPECT_EQ(turned.folder, pair.folder);
    EXPECT_EQ(turned.pairText, pair.pairText);
    // The letters belong to the files and not to the roles: /pc/a.ini is A and /stick/b.ini is B
    // in both calls, so swapping the roles swaps only which letter is this PC's.
    EXPECT_EQ(std::pair(turned.thisLetter, turned.otherLetter), std::pair('B', 'A'));
    // Windows names a file in any letter case, so the same pair is the same pair there.
    const PairFiles otherCase = PairFilesOf(kStore, "C:\\pc\\Wincmd.ini", "e:\\Wincmd.ini");
    const PairFiles upperCase = PairFilesOf(kStore, "c:\\PC\\WINCMD.INI", "E:\\Wincmd.ini");
#ifdef _WIN32
    EXPECT_EQ(otherCase.folder, upperCase.folder);
    EXPECT_EQ(std::pair(otherCase.thisLetter, upperCase.thisLetter), std::pair('A', 'A'));
#else
    EXPECT_NE(otherCase.folder, upperCase.folder);
#endif
}

TEST_F(Sync, AnOutputThatCannotBeMadeStopsTheSyncBeforeAnyCopyIsReplaced) {
    const testing::MemoryFileSystem before = files;
    // Here the output cannot even be opened, unlike failingCommits, where it is written and fails
    // when it should replace its target. This PC's copy was due to gain C=3, yet it must stay as
    // it was.
    files.unwritable.insert(kOther);
    const PreparedSync sync = prepare();
    const SyncOutcome outcome = ApplySync(files, sync, {});
    ASSERT_TRUE(outcome.fault);
    EXPECT_EQ(outcome.fault->message, "Unable to write the other copy.");
    EXPECT_EQ(files.files.at(kThis), before.files.at(kThis));
    EXPECT_EQ(files.files.at(kOther), before.files.at(kOther));
    EXPECT_FALSE(files.files.contains(pair().base));
    EXPECT_EQ(files.pendingOutputs, 0);
}

TEST_F(Sync, KeepsTheLastFivePreviousContentsOfEachCopy) {
    files.files[kOther] = CrLf({"[Configuration]", "A=0"});
    for (int value = 1; value <= 7; ++value) {
        files.files[kThis] = CrLf({"[Configuration]", "A=" + std::to_string(value)});
        // The first round has no base, so A=1 against A=0 is a conflict that run() settles this
        // PC's way. In later rounds only this copy differs from the base, and the other copy
        // follows without a conflict.
        run();
    }
    const PairFiles kept = pair();
    // The other copy took each new value: its contents before the last five syncs. This copy,
    // which each sync left as it was, is kept beside it, so that both can go back to one sync.
    for (int age = 1; age <= kKeptVersions; ++age) {
        // Age 1 is the newest. Before the seventh sync the other copy held A=6 and this one A=7,
        // hence 7 - age and 8 - age; at age 5 they are A=2 and A=3.
        EXPECT_EQ(files.files[PreviousVersionPath(kept, kept.otherLetter, age, kOther)],
                  CrLf({"[Configuration]", "A=" + std::to_string(7 - age)}))
            << age;
        EXPECT_EQ(files.files[PreviousVersionPath(kept, kept.thisLetter, age, kThis)],
                  CrLf({"[Configuration]", "A=" + std::to_string(8 - age)}))
            << age;
    }
    // Uses contains() because operator[] would create the missing entry.
    EXPECT_FALSE(files.files.contains(
        PreviousVersionPath(kept, kept.otherLetter, kKeptVersions + 1, kOther)));
}

struct RefusedCase {
    std::string name;
    std::optional<std::string> other;  // what the other copy's path holds, if anything
    std::string message;
    // Empty by default, for refusals whose message already says everything.
    std::string reason = {};
};

TEST_F(Sync, RefusesWhatCannotBeSynchronised) {
    const std::vector<RefusedCase> cases = {
        {"a copy with conflict markers",
         CrLf({"[Configuration]", "<<<<<<< ours", "A=1", "=======", "A=2", ">>>>>>> theirs"}),
         "The file holds an unresolved merge conflict. Settle the marked blocks, then "
         "synchronise it."},
        {"a missing copy", std::nullopt, "Unable to read the other copy.",
         "No such file or directory"},
        {"an empty copy", "", "Unable to read the other copy.", "The file is empty"},
        // Merged line by line, it could only be written with conflict markers.
        {"a copy that holds no section", CrLf({"A=1", "C=3"}),
         "The copies cannot be brought together by their meaning, so neither was written.",
         "The file holds no section header"},
    };
    for (const RefusedCase& c : cases) {
        // A missing file and an empty one are separate cases with separate reasons, so an absent
        // value erases the entry instead of storing an empty text.
        if (c.other) {
            files.files[kOther] = *c.other;
        } else {
            files.files.erase(kOther);
        }
        const testing::MemoryFileSystem before = files;
        const auto prepared = PrepareSync(files, request());
        ASSERT_TRUE(std::holds_alternative<ErrorReport>(prepared)) << c.name;
        const ErrorReport& report = std::get<ErrorReport>(prepared);
        EXPECT_EQ(report.message, c.message) << c.name;
        EXPECT_EQ(report.file, kOther) << c.name;
        EXPECT_EQ(report.reason, c.reason) << c.name;
        EXPECT_EQ(files.files, before.files) << c.name;
    }
    // The two paths differ as text but lead to one file, so comparing the paths alone would not
    // notice it.
    files.aliases["/pc/link.ini"] = kThis;
    const auto same =
        PrepareSync(files, {.thisPath = kThis, .otherPath = "/pc/link.ini", .storeFolder = kStore});
    ASSERT_TRUE(std::holds_alternative<ErrorReport>(same));
    EXPECT_EQ(std::get<ErrorReport>(same).message,
              "This PC's copy and the other copy are one file. A sync brings two copies "
              "together.");
}

}  // namespace
}  // namespace mirquet
