/*
 * Fills the line store from an open file and writes ranges of it back trimmed. The lines are views
 * into text that LineTexts owns, so they are valid only as long as that text is kept.
 */
#include "document/line_store.h"

#include <string>

#include "document/error_report.h"
#include "document/line_writer.h"
#include "document/text.h"
#include "platform/text/line_splitter.h"

namespace mirquet {
void ReadLines(WorkSession& session, int fileNumber) {
    WorkState& state = session.state;
    TextFiles& files = session.files;
    state.LineCount = 0;
    // The line store keeps the file's text itself; each line is a view of it.
    const LineEnd lineEnd = files.form(fileNumber).lineEnd;
    LineSplitter lines(state.LineTexts.adopt(files.takeRest(fileNumber)), lineEnd);
    for (int32_t i = 1; i <= kMaxLines && !lines.atEnd(); ++i) {
        state.Lines(i) = lines.next().line;
        state.LineCount = i;
        // Growing as soon as the highest index is filled leaves room for one entry past the last
        // line, which the section scanner needs for its end mark when every line is a header.
        if (i >= state.Capacity) {
            GrowWorkArrays(state, state.Capacity + kCapacityStep);
        }
    }
    // A file of exactly kMaxLines lines is at its end here and passes.
    if (!lines.atEnd()) {
        ReportError(session, {.title = "Ending Sub ReadLines:",
                              .message = "The input file has more than " +
                                         std::to_string(kMaxLines) + " lines.",
                              .file = files.path(fileNumber)});
    }
}

int IsBlankOrComment(const WorkState& state, int32_t line) {
    return IsBlankOrCommentText(state.Lines(line)) ? 1 : 0;
}

std::string_view TrimmedForWriting(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    // "  a=b " becomes "a=b", but "  [x] " becomes "  [x]".
    return trimmed.starts_with('[') && !line.starts_with('[') ? TrimRight(line) : trimmed;
}

void WriteTrimmed(const WorkState& state, LineWriter& out, int32_t first, int32_t last) {
    for (const std::string_view line : state.Lines.entries(first, last)) {
        out.writeLine(TrimmedForWriting(line));
    }
}

void CloseAllFiles(TextFiles& files) {
    for (const int number : {kIniFile, kSeparatedFile, kNumberedFile, kSettingsFile}) {
        files.close(number);
    }
}

}  // namespace mirquet
