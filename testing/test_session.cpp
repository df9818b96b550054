/*
 * Builds the state a command needs and feeds it text through the in-memory files, so that tests
 * run the reading and converting code of the program itself. The other functions make input texts
 * and find the corpus folder.
 */
#include "testing/test_session.h"

#include <filesystem>

#include "document/line_store.h"

namespace mirquet::testing {

// The session's initializer dereferences collator, so collator must stay declared before session.
TestSession::TestSession() : collator(MakeCollator("")) {
    RecreateWorkArrays(state);
}

void TestSession::loadLines(std::string_view text, const std::string& path) {
    fileSystem.files[path] = std::string(text);
    files.openForReading(kIniFile, path);
    ReadLines(session, kIniFile);
}

std::string TestSession::convert(Command command, std::string_view input) {
    const std::string path = command == Command::NumToSep ? "in.ini" : "in_Sep.ini";
    fileSystem.files[path] = std::string(input);
    // If the text has the header and nothing is asked, this Yes stays queued for the next message
    // box.
    ui.answers.push_back(kAnswerYes);
    return Convert(session, command, path, ToMemory{});
}

std::string CrLf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string ManySettings(int count, std::string_view value) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "key" + std::to_string(i) + "=";
        text += value;
        text += "\r\n";
    }
    return text;
}

std::string CorpusFolder() {
    const std::filesystem::path folder = MIRQUET_CORPUS_DIR;
    std::error_code error;
    // With the error argument a missing folder gives false instead of an exception.
    return std::filesystem::is_regular_file(folder / "MANIFEST.tsv", error) ? folder.string()
                                                                            : std::string{};
}

}  // namespace mirquet::testing
