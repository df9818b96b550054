#include "merge/merged_lines.h"

#include "platform/text_files.h"

namespace mirquet {

Lines SplitLines(std::string_view text, LineEnd lineEnd) {
    Lines lines;
    while (!text.empty()) {
        const auto [line, taken] = NextLine(text, lineEnd);
        const std::string_view end = text.substr(line.size(), taken - line.size());
        Line next;
        next.text = std::string(line);
        next.unended = end.empty();
        if (!end.empty() && end != LineEndText(lineEnd)) {
            next.oddEnd = std::string(end);
        }
        lines.push_back(std::move(next));
        text.remove_prefix(taken);
    }
    return lines;
}

std::string JoinLines(const Lines& lines, LineEnd lineEnd) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        text += line.text;
        if (line.unended && i + 1 == lines.size()) {
            break;
        }
        const bool odd = !line.oddEnd.empty() && lineEnd == LineEnd::CrLf;
        text += odd ? std::string_view(line.oddEnd) : LineEndText(lineEnd);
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

}  // namespace mirquet
