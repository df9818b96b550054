#include "document/line_writer.h"

#include <charconv>

namespace mirquet {

LineWriter::LineWriter(TextFiles& files, int number)
    : files_(files), number_(number), lineEnd_(LineEndText(files.form(number).lineEnd)) {
    buffer_.reserve(kHandOverSize + 2048);
}

void LineWriter::appendNumber(int32_t number) {
    char digits[16];
    buffer_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void LineWriter::flush() {
    if (buffer_.empty()) {
        return;
    }
    // The file adds the line end of the last line itself.
    std::string_view lines = buffer_;
    lines.remove_suffix(lineEnd_.size());
    files_.writeLine(number_, lines);
    buffer_.clear();
}

}  // namespace mirquet
