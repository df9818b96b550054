#include "document/line_writer.h"

#include <algorithm>

namespace mirquet {

LineWriter::LineWriter(TextFiles& files, int number)
    : files_(files),
      number_(number),
      lineEnd_(LineEndText(files.form(number).lineEnd)),
      buffer_(kHandOverSize + 1024, '\0') {}

void LineWriter::grow(std::size_t more) {
    buffer_.resize(std::max(buffer_.size() * 2, used_ + more));
}

void LineWriter::flush() {
    if (used_ == 0) {
        return;
    }
    // The file adds the line end of the last line itself.
    files_.writeLine(number_, std::string_view(buffer_.data(), used_ - lineEnd_.size()));
    used_ = 0;
}

}  // namespace mirquet
