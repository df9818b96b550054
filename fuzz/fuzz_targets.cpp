#include "fuzz_targets.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/command_flows.h"
#include "commands/file_check.h"
#include "commands/text_for_diff.h"
#include "document/line_store.h"
#include "platform/file_forms.h"
#include "testing/test_session.h"

namespace mirquet::fuzz {
namespace {

// The file's bytes in the form the first byte chooses.
std::string FileOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return {};
    }
    const auto encoding = static_cast<Encoding>(data[0] % 3);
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

void Convert(Command command, const std::uint8_t* data, std::size_t size) {
    testing::TestSession& t = Program();
    const std::string output = t.convert(command, FileOf(data, size));
    ExpectConsistent(t);
    if (command == Command::SepToNum || t.state.ErrorFlag == 1) {
        return;
    }
    // What formats goes on to the restore, as a user's file does.
    testing::TestSession& again = Program();
    again.convert(Command::SepToNum, output);
    ExpectConsistent(again);
}

}  // namespace

void FormatFile(const std::uint8_t* data, std::size_t size) {
    Convert(Command::NumToSep, data, size);
    testing::TestSession& t = Program();
    t.fileSystem.files["in.ini"] = FileOf(data, size);
    t.ui.answers = {kAnswerYes};
    if (!TextForDiff(t.session, "in.ini")) {
        std::abort();  // the file is there: its text is always shown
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
