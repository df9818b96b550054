#include "fuzz_targets.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/command_flows.h"
#include "commands/file_check.h"
#include "commands/text_for_diff.h"
#include "document/conflict_markers.h"
#include "document/line_store.h"
#include "merge/lines/line_merge.h"
#include "merge/merge.h"
#include "platform/text/file_forms.h"
#include "testing/test_session.h"

namespace mirquet::fuzz {
namespace {

// The file's bytes in the form the first byte chooses.
std::string FileOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return {};
    }
    const Encoding encoding = kEncodings[data[0] % kEncodings.size()];
    return std::string(ByteOrderMark(encoding)) +
           std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
}

// One program for all inputs, as the desktop program runs one command after another: each
// command re-creates its work state, and the scripted desktop starts each input afresh. (A
// session made anew for each input spends most of the fuzzer's time in its allocations.)
testing::TestSession& Program() {
    static testing::TestSession session;
    session.ui.messages.clear();
    session.ui.answers.clear();
    session.fileSystem.files.clear();
    return session;
}

// A conversion that ran to its end must not have reported; one that stopped must have. (The
// question about a file without the INI header is no report.)
void ExpectConsistent(const testing::TestSession& t) {
    const bool reported =
        std::any_of(t.ui.messages.begin(), t.ui.messages.end(),
                    [](const auto& message) { return message.buttons == Buttons::Ok; });
    if ((t.state.ErrorFlag == 1) != reported) {
        std::abort();
    }
}

// Runs the conversion; true when it ran to its end.
bool Convert(Command command, const std::uint8_t* data, std::size_t size) {
    testing::TestSession& t = Program();
    const std::string output = t.convert(command, FileOf(data, size));
    ExpectConsistent(t);
    if (t.state.ErrorFlag == 1) {
        return false;
    }
    if (command == Command::NumToSep) {
        // What formats goes on to the restore, as a user's file does.
        testing::TestSession& again = Program();
        again.convert(Command::SepToNum, output);
        ExpectConsistent(again);
    }
    return true;
}

// The three versions of a merge input, after its options byte.
struct Versions {
    std::string_view base;
    std::string_view ours;
    std::string_view theirs;
};

Versions SplitVersions(std::string_view bytes) {
    std::array<std::string_view, 3> parts{};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t end = bytes.find(kMergeSeparator);
        parts[i] = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{}
                                              : bytes.substr(end + kMergeSeparator.size());
    }
    parts[2] = bytes;
    return {parts[0], parts[1], parts[2]};
}

// When two versions are equal, the merge has nothing to choose: the changed one, clean.
void ExpectTheChangedVersion(const Versions& v, const MergeResult& merged,
                             const LineMergeResult& lines) {
    const bool oursAlone = v.theirs == v.base || v.ours == v.theirs;
    const bool theirsAlone = v.ours == v.base;
    if (!oursAlone && !theirsAlone) {
        return;
    }
    if (merged.conflicted || lines.conflicted || lines.bytes != (oursAlone ? v.ours : v.theirs)) {
        std::abort();
    }
}

}  // namespace

void MergeFiles(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    const MergeOptions options{.markerSize = kConflictMarkerLength + (data[0] >> 1) % 4,
                               .allSections = (data[0] & 1U) != 0};
    const Versions v =
        SplitVersions(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const MergeResult merged = mirquet::MergeFiles(v.base, v.ours, v.theirs, options);
    const LineMergeResult lines = MergeLines(v.base, v.ours, v.theirs, options.markerSize);
    ExpectTheChangedVersion(v, merged, lines);
}

void FormatFile(const std::uint8_t* data, std::size_t size) {
    if (Convert(Command::NumToSep, data, size)) {
        return;  // the diff filter shows what the format just gave
    }
    testing::TestSession& t = Program();
    t.fileSystem.files["in.ini"] = FileOf(data, size);
    t.ui.answers = {kAnswerYes};
    const DiffText shown = TextForDiff(t.session, "in.ini");
    if (!shown.text || shown.note.find_first_of("\r\n") != std::string::npos) {
        std::abort();  // the file is there: its text is shown as it is, the reason in one line
    }
}

void RestoreFile(const std::uint8_t* data, std::size_t size) {
    Convert(Command::SepToNum, data, size);
}

void CheckFile(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t answers = size > 1 ? data[1] : 0;
    testing::TestSession& t = Program();
    t.fileSystem.files["in.ini"] = FileOf(data, size);
    t.fileSystem.files["out.ini"] = FileOf(data, size);
    t.ui.answers = {(answers & 1U) != 0 ? kAnswerYes : kAnswerNo,
                    (answers & 2U) != 0 ? kAnswerYes : kAnswerNo};
    CloseAllFiles(t.files);
    OpenFileCheckValid(t.session, kIniFile, "in.ini", FileKind::Input);
    OpenFileCheckValid(t.session, kSeparatedFile, "out.ini", FileKind::Output);
    CloseAllFiles(t.files);
}

}  // namespace mirquet::fuzz
