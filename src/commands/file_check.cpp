#include "commands/file_check.h"

#include "document/error_report.h"
#include "document/line_store.h"
#include "document/text.h"

namespace mirquet {
namespace {

constexpr std::string_view kTitle = "Ending Sub OpenFileCheckValid:";
constexpr std::size_t kScanLimit = 2000;
constexpr std::size_t kLineLimit = 2000;
constexpr int32_t kHeaderSearchLines = 20000;
// Far above any settings file, and low enough that a file read whole never strains memory.
constexpr std::uint64_t kSizeLimit = 64 * 1024 * 1024;

enum class Shape { IniLike, NoHeader, Refused };

// The message, and on a line of its own why the last opening failed, when that is known.
std::string WithRefusal(std::string message, const TextFiles& files) {
    if (!files.refusal().empty()) {
        message += '\r' + files.refusal();
    }
    return message;
}

// Reads up to 2000 characters, NULs not counted, for the character that ends the file's lines:
// CR, or LF in an LF file. Returns the number of characters read when there is none, or
// nothing when there is one.
std::optional<std::size_t> CharactersWithoutLineEnd(TextFiles& files, int number) {
    const FileForm form = files.form(number);
    const std::string_view lineEnd = form.lineEnd == LineEnd::Lf ? "\n" : "\r";
    std::size_t count = 0;
    while (count < kScanLimit && !files.atEnd(number)) {
        const std::string c = files.readChar(number);
        if (c == lineEnd) {
            return std::nullopt;
        }
        if (c != std::string_view("\0", 1)) {
            count += CharacterCount(c, form.encoding);
        }
    }
    return std::min(count, kScanLimit);
}

bool IsWantedHeader(const std::string& line) {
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

// The trial opening, the carriage-return scan and the header search.
Shape CheckShape(Session& session, int number, const std::string& path, FileKind kind) {
    TextFiles& files = session.files;
    const auto report = [&](const std::string& message, int32_t line = 0,
                            std::string_view text = {}) {
        ReportError(session, {.title = std::string(kTitle),
                              .message = message,
                              .file = path,
                              .commandLine = std::string(text),
                              .lineNumber = line});
        return Shape::Refused;
    };
    if (files.size(path).value_or(0) > kSizeLimit) {
        return report("The " + Shown(kind) + " file is larger than 64 MiB.");
    }
    if (!files.openForReading(number, path)) {
        return report(WithRefusal("Unable to open file to check for valid type.", files));
    }
    if (files.atEnd(number)) {
        return Shape::IniLike;  // an empty file: nothing to check and nothing to ask
    }
    if (const auto read = CharactersWithoutLineEnd(files, number)) {
        report("The " + Shown(kind) + " file does not have a carriage return within the first " +
               std::to_string(*read) + " characters \r(not counting hexidecimal[00] characters).");
        CloseAllFiles(files);
        return Shape::Refused;
    }
    // Read again from the beginning: the text that was checked is the text that is read.
    files.rewind(number);
    for (int32_t lineNumber = 1; lineNumber <= kHeaderSearchLines; ++lineNumber) {
        if (files.atEnd(number)) {
            return Shape::NoHeader;
        }
        const std::string line = files.readLine(number);
        if (CharacterCount(line, files.form(number).encoding) > kLineLimit) {
            return report("The " + Shown(kind) + " file has a line length > 2000", lineNumber,
                          line);
        }
        if (IsWantedHeader(line)) {
            return Shape::IniLike;
        }
    }
    return report("The " + Shown(kind) + " file has at least 20000 lines.");
}

// Asks before a file without the header is used. True unless the answer is No.
bool UserAgrees(Session& session, const std::string& path, FileKind kind) {
    const bool input = kind == FileKind::Input;
    const std::string prompt =
        "The " + Shown(kind) + " file that you specified, \r" + path +
        ",\rexists but does not contain the [CONFIGURATION] (or [BUTTONBAR]) keyword,\r"
        "so it may not be a Wincmd.ini file.  " +
        (input ? "Do you want to read from it?" : "Do you want to overwrite it?");
    session.state.MsgAnswer = session.ui.messageBox(prompt, Buttons::YesNo, DefaultButton::Second,
                                                    "Sub OpenFileCheckValid:");
    return session.state.MsgAnswer != kAnswerNo;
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
                              .message = WithRefusal(
                                  "Unable to open file for " + Shown(kind) + ".", files),
                              .file = path});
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
