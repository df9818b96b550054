#include "commands/file_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "document/conflict_markers.h"
#include "document/error_report.h"
#include "document/line_store.h"
#include "document/text.h"
#include "document/work_state.h"
#include "platform/files/file_system.h"
#include "platform/text/line_splitter.h"

namespace mirquet {
namespace {

constexpr std::string_view kTitle = "Ending Sub OpenFileCheckValid:";
constexpr std::size_t kScanLimit = 2000;
constexpr std::size_t kLineLimit = 2000;
// The header is looked for in as many lines as the line store holds.
constexpr int32_t kHeaderSearchLines = kMaxLines;

enum class Shape { IniLike, NoHeader, Refused };

// Looks in the first line of the text for the character that ends the file's lines: CR, or LF
// in an LF file. Returns the number of characters read when it is not among the first 2000
// characters, NULs not counted (the number read up to the limit, or up to the file's end);
// nothing when it is. (One line taken whole costs less than 2000 reads of one character.)
std::optional<std::size_t> CharactersWithoutLineEnd(std::string_view text, FileForm form) {
    const auto [line, taken] = NextLine(text, form.lineEnd);
    const bool lineEndFound = taken > line.size();
    const auto nuls = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\0'));
    const std::size_t count = CharacterCount(line, form.encoding) - nuls;
    if (lineEndFound && count < kScanLimit) {
        return std::nullopt;
    }
    return std::min(count, kScanLimit);
}

bool IsWantedHeader(std::string_view line) {
    if (!line.starts_with('[')) {
        return false;
    }
    const std::string upper = UpperCase(line);
    return upper.find("[CONFIGURATION]") != std::string::npos ||
           upper.find("[BUTTONBAR]") != std::string::npos;
}

// The kind of file as the messages name it.
std::string Shown(FileKind kind) {
    return kind == FileKind::Input ? "Input" : "Output";
}

// The trial opening, the carriage-return scan and the header search. The file's first conflict
// marker is found before the search, which refuses the file when it reaches the marker's line or
// finds the header: a conflicted file is refused before the question about the header is asked.
Shape CheckShape(Session& session, int number, const std::string& path, FileKind kind) {
    TextFiles& files = session.files;
    const auto report = [&](const std::string& message, int32_t line = 0,
                            std::string_view text = {}, std::string reason = {}) {
        ReportError(session, {.title = std::string(kTitle),
                              .message = message,
                              .file = path,
                              .commandLine = std::string(text),
                              .lineNumber = line,
                              .reason = std::move(reason)});
        return Shape::Refused;
    };
    if (files.size(path).value_or(0) > kFileSizeLimit) {
        return report("The " + Shown(kind) + " file is larger than 64 MiB.");
    }
    if (!files.openForReading(number, path)) {
        return report("Unable to open file to check for valid type.", 0, {}, files.failureReason());
    }
    // The checks read the text without moving the file's place: the text that was checked is
    // the text that is read.
    const FileForm form = files.form(number);
    const std::string_view text = files.unreadText(number);
    if (text.empty()) {
        return Shape::IniLike;  // an empty file: nothing to check and nothing to ask
    }
    if (const auto read = CharactersWithoutLineEnd(text, form)) {
        report("The " + Shown(kind) + " file does not have a carriage return within the first " +
               std::to_string(*read) + " characters \r(not counting hexidecimal[00] characters).");
        CloseAllFiles(files);
        return Shape::Refused;
    }
    const auto conflict = [&](int32_t lineNumber) {
        return report("The " + Shown(kind) + " file holds an unresolved merge conflict.",
                      lineNumber);
    };
    const std::optional<int32_t> marker = ConflictMarkerLine(text, form.lineEnd);
    LineSplitter lines(text, form.lineEnd);
    for (int32_t lineNumber = 1; lineNumber <= kHeaderSearchLines; ++lineNumber) {
        if (lines.atEnd()) {
            return Shape::NoHeader;
        }
        if (lineNumber == marker) {
            return conflict(lineNumber);
        }
        const std::string_view line = lines.next().line;
        if (CharacterCount(line, form.encoding) > kLineLimit) {
            return report("The " + Shown(kind) + " file has a line length > 2000", lineNumber,
                          line);
        }
        if (IsWantedHeader(line)) {
            return marker ? conflict(*marker) : Shape::IniLike;
        }
    }
    return report("The " + Shown(kind) + " file has at least " +
                  std::to_string(kHeaderSearchLines) + " lines.");
}

// Asks before a file without the header is used. True only when the answer is Yes: Esc or a
// closed box is no consent.
bool UserAgrees(Session& session, const std::string& path, FileKind kind) {
    const bool input = kind == FileKind::Input;
    const std::string prompt =
        "The " + Shown(kind) + " file that you specified, \r" + Shortened(path) +
        ",\rexists but does not contain the [CONFIGURATION] (or [BUTTONBAR]) keyword,\r"
        "so it may not be a Wincmd.ini file.  " +
        (input ? "Do you want to read from it?" : "Do you want to overwrite it?");
    session.state.MsgAnswer = session.ui.messageBox(prompt, Buttons::YesNo, DefaultButton::Second,
                                                    "Sub OpenFileCheckValid:");
    return session.state.MsgAnswer == kAnswerYes;
}

// Opens the file for its use. An input that the check has open is read from its beginning
// again, as it was checked.
void OpenForUse(Session& session, int number, const std::string& path, FileKind kind) {
    TextFiles& files = session.files;
    if (kind == FileKind::Input && files.isOpen(number) && files.path(number) == path &&
        files.rewind(number)) {
        return;
    }
    files.close(number);
    const bool opened = kind == FileKind::Input ? files.openForReading(number, path)
                                                : files.openForWriting(number, path);
    if (!opened) {
        ReportError(session, {.title = std::string(kTitle),
                              .message = "Unable to open file for " + Shown(kind) + ".",
                              .file = path,
                              .reason = files.failureReason()});
    }
}

}  // namespace

void OpenFileCheckValid(Session& session, int fileNumber, const std::string& path, FileKind kind) {
    session.state.ErrorFlag = 0;
    if (session.files.exists(path)) {
        switch (CheckShape(session, fileNumber, path, kind)) {
            case Shape::Refused:
                return;
            case Shape::NoHeader:
                if (!UserAgrees(session, path, kind)) {
                    CloseAllFiles(session.files);
                    session.state.ErrorFlag = 1;
                    return;
                }
                break;
            case Shape::IniLike:
                break;
        }
    }
    OpenForUse(session, fileNumber, path, kind);
}

}  // namespace mirquet
