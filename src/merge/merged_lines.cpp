#include "merge/merged_lines.h"

#include <algorithm>
#include <iterator>

#include "platform/text_files.h"

namespace mirquet {

std::size_t LineEndCount(std::string_view text, LineEnd lineEnd) {
    return static_cast<std::size_t>(
        std::count(text.begin(), text.end(), lineEnd == LineEnd::Lf ? '\n' : '\r'));
}

Lines SplitLines(std::string_view text, LineEnd lineEnd) {
    Lines lines;
    lines.reserve(LineEndCount(text, lineEnd) + 1);
    while (!text.empty()) {
        const auto [line, taken] = NextLine(text, lineEnd);
        const std::string_view end = text.substr(line.size(), taken - line.size());
        Line& next = lines.emplace_back();
        next.text = std::string(line);
        next.unended = end.empty();
        // A CR LF text's lines end at a CR; one without its LF is the only other end.
        next.loneCr = !end.empty() && end != LineEndText(lineEnd);
        text.remove_prefix(taken);
    }
    return lines;
}

std::string JoinLines(const Lines& lines, LineEnd lineEnd) {
    std::size_t size = 0;
    for (const Line& line : lines) {
        size += line.text.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        text += line.text;
        if (line.unended && i + 1 == lines.size()) {
            break;
        }
        const bool loneCr = line.loneCr && lineEnd == LineEnd::CrLf;
        text += loneCr ? std::string_view("\r") : LineEndText(lineEnd);
    }
    return text;
}

Line MadeLine(std::string text) {
    Line line;
    line.text = std::move(text);
    return line;
}

void Append(Lines& result, const Lines& lines) {
    result.insert(result.end(), lines.begin(), lines.end());
}

void MoveAppend(Lines& result, Lines& lines) {
    result.insert(result.end(), std::make_move_iterator(lines.begin()),
                  std::make_move_iterator(lines.end()));
}

}  // namespace mirquet
