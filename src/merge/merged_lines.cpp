#include "merge/merged_lines.h"

#include <algorithm>
#include <iterator>

#include "platform/text_files.h"

namespace mirquet {

Lines SplitLines(std::string_view text, LineEnd lineEnd) {
    Lines lines;
    lines.reserve(static_cast<std::size_t>(
                      std::count(text.begin(), text.end(), lineEnd == LineEnd::Lf ? '\n' : '\r')) +
                  1);
    while (!text.empty()) {
        const auto [line, taken] = NextLine(text, lineEnd);
        const std::string_view end = text.substr(line.size(), taken - line.size());
        Line& next = lines.emplace_back();
        next.text = std::string(line);
        next.unended = end.empty();
        if (!end.empty() && end != LineEndText(lineEnd)) {
            next.oddEnd = std::string(end);
        }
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

void MoveAppend(Lines& result, Lines& lines) {
    result.insert(result.end(), std::make_move_iterator(lines.begin()),
                  std::make_move_iterator(lines.end()));
}

}  // namespace mirquet
