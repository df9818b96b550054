#include "commands/text_for_diff.h"

#include "commands/command_flows.h"
#include "platform/file_forms.h"

namespace mirquet {

std::optional<std::string> TextForDiff(Session& session, const std::string& path) {
    std::string formatted = Convert(session, Command::NumToSep, path, ToMemory{.asUtf8Text = true});
    if (session.state.ErrorFlag == 0) {
        return formatted;
    }
    auto original = session.files.fileSystem().read(path);
    if (!original) {
        return std::nullopt;
    }
    return DecodeFile(std::move(*original)).text;
}

}  // namespace mirquet
