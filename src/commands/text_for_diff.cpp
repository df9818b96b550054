#include "commands/text_for_diff.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "commands/command_flows.h"
#include "document/conflict_markers.h"
#include "document/error_report.h"
#include "platform/text/file_forms.h"
#include "platform/text/text_codecs.h"

namespace mirquet {
namespace {

// Shown in place of a file over the size limit, which is never read whole.
constexpr std::string_view kNotShown = "(file larger than 64 MiB: not shown)\n";

// The user interface of a diff: a report is kept, not shown, while questions go to the
// program's own user interface.
class ReportKeeper final : public UserInterface {
  public:
    explicit ReportKeeper(UserInterface& ui) : ui_(ui) {}

    int16_t messageBox(std::string_view prompt, Buttons buttons, DefaultButton defaultButton,
                       std::string_view title) override {
        if (buttons != Buttons::Ok) {
            return ui_.messageBox(prompt, buttons, defaultButton, title);
        }
        prompt_ = prompt;
        title_ = title;
        return kAnswerOk;
    }
    CommonDialog& CommonDialog1() override { return ui_.CommonDialog1(); }
    bool ShowOpen() override { return ui_.ShowOpen(); }
    bool ShowSave() override { return ui_.ShowSave(); }
    std::string programFolder() const override { return ui_.programFolder(); }
    void endProgram() override { ui_.endProgram(); }

    // Shows the kept report as it would have been shown.
    void showKept() { ui_.messageBox(prompt_, Buttons::Ok, DefaultButton::First, title_); }

    const std::string& prompt() const { return prompt_; }

  private:
    UserInterface& ui_;
    std::string prompt_;
    std::string title_;
};

// The text with each CR and LF as a space: one line, whatever a name or a message holds.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A report's message (its lines joined by spaces) and the line number it names, as
// "MESSAGE, line N". A report is its message, then each detail as CR, CR, label, CR, value.
std::string Summary(std::string_view report) {
    constexpr std::string_view kDetail = "\r\r";
    constexpr std::string_view kLineLabel = "Line number";
    std::size_t end = report.find(kDetail);
    std::string summary = OneLine(std::string(report.substr(0, end)));
    while (end != std::string_view::npos) {
        const std::size_t start = end + kDetail.size();
        end = report.find(kDetail, start);
        const std::string_view detail = report.substr(start, end - start);
        const std::size_t value = detail.find('\r');
        if (detail.starts_with(kLineLabel) && value != std::string_view::npos) {
            summary += ", line " + std::string(detail.substr(value + 1));
        }
    }
    return summary;
}

// The text with each CR LF turned into LF.
std::string WithLfLineEnds(std::string text) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            text[kept++] = text[i];
        }
    }
    text.resize(kept);
    return text;
}

}  // namespace

DiffText TextForDiff(Session& session, const std::string& path) {
    ReportKeeper keeper(session.ui);
    Session quiet{{session.state, session.files, keeper, session.collator}, keeper};
    std::string formatted = Convert(quiet, Command::NumToSep, path, ToMemory{.asUtf8Text = true});
    if (session.state.ErrorFlag == 0) {
        return {WithLfLineEnds(std::move(formatted)), {}};
    }
    const std::string shownPath = OneLine(DisplayText(Shortened(path)));
    const std::string summary = OneLine(DisplayText(Summary(keeper.prompt())));
    FileSystem& fileSystem = session.files.fileSystem();
    if (fileSystem.size(path).value_or(0) > kFileSizeLimit) {
        return {std::string(kNotShown), shownPath + ": not shown: " + summary};
    }
    auto original = fileSystem.read(path);
    if (!original) {
        keeper.showKept();
        return {std::nullopt, {}};
    }
    if (original->bytes.size() > kFileSizeLimit) {  // it grew past the limit meanwhile
        return {std::string(kNotShown), shownPath + ": not shown: " + summary};
    }
    DecodedFile decoded = DecodeFile(std::move(original->bytes));
    const bool conflicted = ConflictMarkerLine(decoded.text, decoded.form.lineEnd).has_value();
    return {WithLfLineEnds(std::move(decoded.text)),
            conflicted ? std::string() : shownPath + ": shown unformatted: " + summary};
}

}  // namespace mirquet
