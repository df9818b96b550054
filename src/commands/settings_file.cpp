#include "commands/settings_file.h"

#include "document/error_report.h"
#include "platform/files/paths.h"

namespace mirquet {
namespace {

constexpr std::string_view kFileName = "Mirquet.cfg";

// Shows a fault of the settings file with its reason; the command goes on.
void ReportSettingsFault(Session& session, std::string message, const std::string& path,
                         std::string reason) {
    ShowReport(session, {.title = "Settings file:",
                         .message = std::move(message),
                         .file = path,
                         .reason = std::move(reason)});
}

}  // namespace

std::string SettingsFilePath(FileSystem& fileSystem, const std::string& programFolder) {
    const std::string beside = programFolder + kPathSeparator + std::string(kFileName);
    if (fileSystem.canWrite(beside)) {
        return beside;
    }
    const std::string folder = UserConfigFolder();
    fileSystem.prepareFolder(folder);
    return folder + kPathSeparator + std::string(kFileName);
}

void ReadSettingsFile(Session& session, const std::string& path) {
    WorkState& state = session.state;
    TextFiles& files = session.files;
    if (files.exists(path)) {
        // The settings file keeps the reading of a line that holds its own LF.
        if (!files.openForReading(kSettingsFile, path, LineEnd::CrLf)) {
            ReportSettingsFault(session, "Unable to read the settings file.", path,
                                files.failureReason());
        }
        for (std::string* name : {&state.InputIniPath, &state.SeparatedPath, &state.NumberedPath,
                                  &state.OtherCopyPath}) {
            if (files.atEnd(kSettingsFile)) {
                break;
            }
            *name = PathFromFileText(files.readLine(kSettingsFile));
        }
    }
    files.close(kSettingsFile);
}

void WriteSettingsFile(Session& session, const std::string& path) {
    WorkState& state = session.state;
    TextFiles& files = session.files;
    std::string reason;
    if (files.openForWriting(kSettingsFile, path)) {
        for (const std::string* name :
             {&state.InputIniPath, &state.SeparatedPath, &state.NumberedPath}) {
            files.writeLine(kSettingsFile, *name);
        }
        // The fourth line only once a sync has named the other copy, so that a settings file
        // stays what earlier versions wrote and read.
        if (!state.OtherCopyPath.empty()) {
            files.writeLine(kSettingsFile, state.OtherCopyPath);
        }
        // Settings whose folder could not be synced are in place all the same.
        CommitResult committed = files.commit(kSettingsFile);
        if (committed.outcome != CommitOutcome::Failed) {
            return;
        }
        reason = std::move(committed.reason);
    } else {
        reason = files.failureReason();
    }
    files.close(kSettingsFile);
    ReportSettingsFault(session, "Unable to write the settings file.", path, std::move(reason));
}

}  // namespace mirquet
