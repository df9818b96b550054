// The conversions' way of writing their output: lines gathered in one reused buffer and handed
// to the output file many at a time. A run of lines joined by the file's line end and written as
// one text gives the same bytes as the lines written one by one (each write puts out its text and
// the line end), without a call and a copy into the file for every line, and a line made of
// pieces needs no text of its own.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/files/text_files.h"

namespace mirquet {

class LineWriter {
  public:
    // Writes to the file open for writing under the number, in its form, which must be set.
    LineWriter(TextFiles& files, int number);
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Writes the text as one line.
    void writeLine(std::string_view text) {
        append(text);
        endLine();
    }

    // Adds a piece to the line being built.
    void append(std::string_view piece) {
        if (piece.size() > buffer_.size() - used_) [[unlikely]] {
            grow(piece.size());
        }
        std::memcpy(buffer_.data() + used_, piece.data(), piece.size());
        used_ += piece.size();
    }

    // Ends the line being built.
    void endLine() {
        append(lineEnd_);
        if (used_ >= kHandOverSize) {
            flush();
        }
    }

    // Hands every ended line to the file. Lines not handed over are never written, so a
    // conversion calls this when it ends.
    void flush();

  private:
    static constexpr std::size_t kHandOverSize = 16 * 1024;

    void grow(std::size_t more);

    TextFiles& files_;
    int number_;
    std::string_view lineEnd_;
    std::string buffer_;  // its whole size is room; the first used_ bytes are lines
    std::size_t used_ = 0;
};

}  // namespace mirquet
