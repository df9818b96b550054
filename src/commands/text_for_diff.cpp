#include "commands/text_for_diff.h"

#include "commands/command_flows.h"
#include "platform/text/file_forms.h"

namespace mirquet {
namespace {

// Shown in place of a file over the size limit, which is never read whole.
constexpr std::string_view kNotShown = "(file larger than 64 MiB: not shown)\n";

}  // namespace

std::optional<std::string> TextForDiff(Session& session, const std::string& path) {
    std::string formatted = Convert(session, Command::NumToSep, path, ToMemory{.asUtf8Text = true});
    if (session.state.ErrorFlag == 0) {
        return formatted;
    }
    FileSystem& fileSystem = session.files.fileSystem();
    if (fileSystem.size(path).value_or(0) > kFileSizeLimit) {
        return std::string(kNotShown);
    }
    auto original = fileSystem.read(path);
    if (!original) {
        return std::nullopt;
    }
    if (original->bytes.size() > kFileSizeLimit) {
        return std::string(kNotShown);  // it grew past the limit meanwhile
    }
    return DecodeFile(std::move(original->bytes)).text;
}

}  // namespace mirquet
