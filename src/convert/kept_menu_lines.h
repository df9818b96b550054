// How a kept line that the file manager ignores stands in a menu section of the separated file.
// A blank line cannot stand there as it is, since the restore reads every blank line of a menu
// as a separator, which would start a new item. It is written as "=", a line whose key is empty,
// which travels with the line above it just the same; and a line made of "=" alone gains one
// more, so that the restore gives back every line as it was.
#pragma once

#include <algorithm>
#include <string_view>

#include "document/line_store.h"
#include "document/line_writer.h"
#include "document/text.h"

namespace mirquet {

// True for a text made of "=" alone, or of nothing.
inline bool IsEqualsRun(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '='; });
}

// Writes a kept line of a menu's body to the separated file as every line is written, and a line
// of "=" alone or of nothing, its spaces removed, with one "=" more.
inline void WriteKeptMenuLine(LineWriter& out, std::string_view line) {
    const std::string_view text = Trim(line);
    if (IsEqualsRun(text)) {
        out.append(text);
        out.append("=");
        out.endLine();
        return;
    }
    out.writeLine(TrimmedForWriting(line));
}

// Writes a kept line of a menu's body of the separated file to the numbered file as every line
// is written, and a line of "=" alone, its spaces removed, with one "=" less.
inline void RestoreKeptMenuLine(LineWriter& out, std::string_view line) {
    const std::string_view text = Trim(line);
    out.writeLine(!text.empty() && IsEqualsRun(text) ? text.substr(1) : TrimmedForWriting(line));
}

}  // namespace mirquet
