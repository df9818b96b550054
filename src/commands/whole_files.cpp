/*
 * Reads or replaces a file in one piece and turns a failure into an error report under the
 * caller's title.
 */
#include "commands/whole_files.h"

#include <utility>

#include "commands/command_flows.h"

namespace mirquet {

std::variant<FileContent, ErrorReport> ReadWholeFile(const FileSystem& files,
                                                     const std::string& path, std::string title,
                                                     std::string message) {
    auto content = files.read(path);
    std::string reason;
    if (!content) {
        // No content and no failure reason together are taken to mean that the path names
        // something other than an ordinary file.
        reason =
            files.failureReason().empty() ? "It is not an ordinary file" : files.failureReason();
    } else if (content->bytes.size() > kFileSizeLimit) {
        // A file of exactly the limit still passes; the size is checked on the bytes already read.
        reason = "The file is larger than 64 MiB";
    } else {
        return std::move(*content);
    }
    return ErrorReport{.title = std::move(title),
                       .message = std::move(message),
                       .file = path,
                       .reason = std::move(reason)};
}

std::optional<ErrorReport> ReplaceWholeFile(FileSystem& files, const std::string& path,
                                            std::string_view bytes, std::string title) {
    const NewOutput output = files.create(path);
    // Starts as a failure holding the refusal, so that the report below has its reason when no
    // output was created; otherwise the commit's result replaces it.
    CommitResult committed{CommitOutcome::Failed, output.refusal};
    if (output.file) {
        output.file->write(bytes);
        committed = output.file->commit();
    }
    if (committed.outcome == CommitOutcome::Done) {
        return std::nullopt;
    }
    return CommitFailureReport(std::move(title), path, committed);
}

}  // namespace mirquet
