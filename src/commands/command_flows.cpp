#include "commands/command_flows.h"

#include <span>

#include "commands/default_names.h"
#include "commands/file_check.h"
#include "commands/settings_file.h"
#include "convert/format_for_comparison.h"
#include "convert/restore_ini_format.h"
#include "document/error_report.h"
#include "document/line_store.h"
#include "document/section_scanner.h"
#include "document/text.h"

namespace mirquet {
namespace {

// One line of a dialog's list of file types: its description and its pattern ("*.*" is every
// file); each toolkit writes it in its own syntax.
constexpr FileType kAllFiles[] = {{"All files", "*.*"}};

struct DialogStep {
    std::string_view title;
    std::string WorkState::*name;
    std::span<const FileType> types;
};

// What tells the two commands apart.
struct CommandFiles {
    std::string_view name;
    int input;
    int output;
    std::string WorkState::*inputName;
    std::string WorkState::*outputName;
    DialogStep open;
    DialogStep save;
    void (*convert)(WorkSession&);
};

const CommandFiles kNumToSep{
    "NumToSep",
    kIniFile,
    kSeparatedFile,
    &WorkState::InputIniPath,
    &WorkState::SeparatedPath,
    {"Select input Wincmd.ini file", &WorkState::InputIniPath, kSettingsFileTypes},
    {"Specify output sorted and separated file", &WorkState::SeparatedPath, kAllFiles},
    FormatForComparison};

const CommandFiles kSepToNum{"SepToNum",
                             kSeparatedFile,
                             kNumberedFile,
                             &WorkState::SeparatedPath,
                             &WorkState::NumberedPath,
                             {"Select input separated file", &WorkState::SeparatedPath, kAllFiles},
                             {"Specify output numbered file", &WorkState::NumberedPath, kAllFiles},
                             RestoreIniFormat};

const CommandFiles& FilesOf(Command command) {
    return command == Command::NumToSep ? kNumToSep : kSepToNum;
}

// Asks for one file in the open or save dialog. False when the user cancelled it.
bool AskForFile(Session& session, const DialogStep& step, bool open) {
    CommonDialog& dialog = session.ui.CommonDialog1();
    dialog.CancelError = true;
    dialog.DialogTitle = step.title;
    dialog.FileName = session.state.*step.name;
    SetFileTypes(dialog, step.types);
    if (open) {
        dialog.Flags = kFileMustExist;
    }
    if (!(open ? session.ui.ShowOpen() : session.ui.ShowSave())) {
        return false;
    }
    session.state.*step.name = dialog.FileName;
    return true;
}

// The text after the last "/" or "\" of a path.
std::string_view FileNamePart(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Asks before SepToNum may replace an INI file in use. False on Cancel.
bool AcceptOverwriteRisk(Session& session) {
    WorkState& state = session.state;
    const bool risky = session.files.exists(state.InputIniPath) &&
                       (state.NumberedPath == state.InputIniPath ||
                        UpperCase(FileNamePart(state.NumberedPath)) == "WINCMD.INI");
    if (!risky) {
        return true;
    }
    const std::string prompt = "The output file may overwrite an original Ini file, \r" +
                               Shortened(state.InputIniPath) +
                               ".\rIt is important that original Ini files be backed up before "
                               "being overwritten.  Continue?";
    state.MsgAnswer = session.ui.messageBox(prompt, Buttons::OkCancel, DefaultButton::Second,
                                            "             Warning:");
    return state.MsgAnswer != kAnswerCancel;
}

// True, after showing why, when the command's input and output name one file: the same text,
// or one existing file under two names.
bool RefuseSameFile(Session& session, Command command) {
    const CommandFiles& files = FilesOf(command);
    WorkState& state = session.state;
    const std::string& input = state.*files.inputName;
    const std::string& output = state.*files.outputName;
    if (input != output && !session.files.fileSystem().sameFile(input, output)) {
        return false;
    }
    state.MsgAnswer = session.ui.messageBox(
        "Input and output files must be different.  File:\r" + Shortened(state.SeparatedPath),
        Buttons::Ok, DefaultButton::First, "Ending " + std::string(files.name) + ":");
    return true;
}

// Checks and opens the command's input and output, reads and scans the input, converts it and
// writes the output to its target: in place of its file, to a stream, or into memory, whose
// bytes it returns.
std::string RunConversion(Session& session, Command command, const OutputTarget& target) {
    const CommandFiles& files = FilesOf(command);
    WorkState& state = session.state;
    const std::string& inputName = state.*files.inputName;
    const std::string& outputName = state.*files.outputName;
    state.KeepIgnoredLines = false;  // the user is asked again for each file
    OpenFileCheckValid(session, files.input, inputName, FileKind::Input);
    if (state.ErrorFlag == 1) {
        return {};
    }
    const auto* memory = std::get_if<ToMemory>(&target);
    if (memory != nullptr) {
        // Room for the output at once: it is about the input's size.
        const std::size_t inputSize = session.files.unreadSize(files.input);
        session.files.openInMemory(files.output, inputSize + inputSize / 4);
    } else if (const auto* stream = std::get_if<ToStream>(&target)) {
        session.files.openToStream(files.output, stream->write);
    } else {
        OpenFileCheckValid(session, files.output, outputName, FileKind::Output);
        if (state.ErrorFlag == 1) {
            return {};
        }
    }
    // The output keeps the input's form: UTF-16 stays UTF-16, a byte order mark stays. As
    // UTF-8 text it keeps only the line ends: the lines are held as UTF-8 already.
    FileForm form = session.files.form(files.input);
    if (memory != nullptr && memory->asUtf8Text) {
        form.encoding = Encoding::Plain;
    }
    session.files.setForm(files.output, form);
    const auto stopped = [&] {
        if (state.ErrorFlag == 0) {
            return false;
        }
        // The input stays open until the next command; the output is dropped now, so that
        // neither a half-written file nor a temporary one is left behind.
        session.files.close(files.output);
        return true;
    };
    ReadLines(session, files.input);
    if (stopped()) {
        return {};
    }
    Keywords(session, inputName);
    if (stopped()) {
        return {};
    }
    files.convert(session);
    if (stopped()) {
        return {};
    }
    std::string bytes;
    if (memory != nullptr) {
        bytes = session.files.takeOutput(files.output);
    } else if (const CommitResult committed = session.files.commit(files.output);
               committed.outcome != CommitOutcome::Done) {
        if (std::holds_alternative<ToStream>(target)) {
            state.ErrorFlag = 1;  // the stream has said why
            return {};
        }
        ReportError(session, CommitFailureReport("Ending Sub " + std::string(files.name) + ":",
                                                 outputName, committed));
        return {};
    }
    CloseAllFiles(session.files);
    return bytes;
}

void RunCommand(Session& session, Command command) {
    const CommandFiles& files = FilesOf(command);
    WorkState& state = session.state;
    RecreateWorkArrays(state);
    CloseAllFiles(session.files);
    const std::string folder = session.ui.programFolder();
    const std::string settings = SettingsFilePath(session.files.fileSystem(), folder);
    ReadSettingsFile(session, settings);
    ApplyDefaults(state, session.files.fileSystem(), folder);
    if (!AskForFile(session, files.open, true) || !AskForFile(session, files.save, false)) {
        session.ui.endProgram();
        return;
    }
    if (RefuseSameFile(session, command)) {
        return;
    }
    WriteSettingsFile(session, settings);
    if (command == Command::SepToNum && !AcceptOverwriteRisk(session)) {
        return;
    }
    RunConversion(session, command, state.*files.outputName);
}

}  // namespace

void NumToSep(Session& session) {
    RunCommand(session, Command::NumToSep);
}

void SepToNum(Session& session) {
    RunCommand(session, Command::SepToNum);
}

std::string Convert(Session& session, Command command, std::string inputPath, OutputTarget output) {
    const CommandFiles& files = FilesOf(command);
    WorkState& state = session.state;
    RecreateWorkArrays(state);
    CloseAllFiles(session.files);
    state.*files.inputName = std::move(inputPath);
    if (const auto* path = std::get_if<std::string>(&output)) {
        state.*files.outputName = *path;
        if (RefuseSameFile(session, command)) {
            state.ErrorFlag = 1;
            return {};
        }
    }
    return RunConversion(session, command, output);
}

ErrorReport CommitFailureReport(std::string title, std::string outputName,
                                const CommitResult& committed) {
    std::string message =
        committed.outcome == CommitOutcome::NotSynced
            ? "The output file has its new content, but it may not survive a power cut."
            : "Unable to write the output file.";
    return {.title = std::move(title),
            .message = std::move(message),
            .file = std::move(outputName),
            .reason = committed.reason};
}

void SetFileTypes(CommonDialog& dialog, std::span<const FileType> types) {
    dialog.Filter.clear();
    for (const FileType& type : types) {
        dialog.Filter.emplace_back(type.description, type.pattern);
    }
}

}  // namespace mirquet
