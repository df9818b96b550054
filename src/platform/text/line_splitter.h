// A text split into its lines by the file's line ends (file_forms.h): in a CR LF file a line
// ends at CR or at CR LF, and an LF that does not follow a CR stays in the line; in an LF file
// every LF ends a line. NextLine takes one line; LineSplitter takes the thousands of short lines
// of a file one after another, looking for their ends 32 bytes at a time over the whole text,
// where a search for each line would cost as much in setting up as in searching; LineEndCount
// counts them.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/text/file_forms.h"

namespace mirquet {

// The byte that ends the lines of a text of the line end: CR (perhaps followed by its LF), or LF.
inline char LineEndByte(LineEnd lineEnd) {
    return lineEnd == LineEnd::Lf ? '\n' : '\r';
}

// The number of line ends in a text of the form: its CRs in a CR LF text, its LFs in an LF one.
std::size_t LineEndCount(std::string_view text, LineEnd lineEnd);

// The number of lines of a text of the form with the given number of line ends: one more when
// its last line has none, as the line store counts the lines it reads.
inline std::size_t LineCount(std::string_view text, LineEnd lineEnd, std::size_t lineEnds) {
    const bool ended =
        text.empty() || text.back() == LineEndByte(lineEnd) || text.ends_with("\r\n");
    return lineEnds + (ended ? 0 : 1);
}

// One line at the start of a text: the line without its line end, and the number of bytes it
// takes with its line end.
struct SplitLine {
    std::string_view line;
    std::size_t taken;
};

inline SplitLine NextLine(std::string_view text, LineEnd lineEnd) {
    const std::size_t end = std::min(text.find(LineEndByte(lineEnd)), text.size());
    const bool crLf = lineEnd == LineEnd::CrLf && end + 1 < text.size() && text[end + 1] == '\n';
    return {text.substr(0, end), std::min(text.size(), end + (crLf ? 2 : 1))};
}

class LineSplitter {
  public:
    LineSplitter(std::string_view text, LineEnd lineEnd)
        : text_(text), crLf_(lineEnd == LineEnd::CrLf), end_(LineEndByte(lineEnd)) {}

    bool atEnd() const { return start_ >= text_.size(); }

    // The next line, as NextLine gives it for the rest of the text; the text must not be at its
    // end.
    SplitLine next() {
        const std::size_t begin = start_;
        std::size_t at = nextEnd();
        if (at == std::string_view::npos) {
            at = text_.size();
            start_ = at;
        } else {
            const bool withLf = crLf_ && at + 1 < text_.size() && text_[at + 1] == '\n';
            start_ = at + (withLf ? 2 : 1);
        }
        return {std::string_view(text_.data() + begin, at - begin), start_ - begin};
    }

  private:
    static constexpr std::size_t kBlock = 32;

    // The place of the next line end, or npos. The ends are taken in order, and none lies
    // between two lines (the LF of a CR LF is no end looked for), so the next one found is the
    // end of the line that starts at start_.
    std::size_t nextEnd() {
        while (found_ == 0) {
            if (scanned_ >= text_.size()) {
                return std::string_view::npos;
            }
            scanBlock();
        }
        const auto bit = static_cast<std::size_t>(std::countr_zero(found_));
        found_ &= found_ - 1;
        return blockStart_ + bit;
    }

    // Marks the line ends of the next block of the text in found_, a bit for each byte.
    void scanBlock() {
        blockStart_ = scanned_;
        const std::size_t size = std::min(kBlock, text_.size() - scanned_);
        const char* const bytes = text_.data() + scanned_;
        scanned_ += size;
#if defined(__SSE2__)
        if (size == kBlock) {
            const __m128i end = _mm_set1_epi8(end_);
            const auto low = static_cast<std::uint32_t>(_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), end)));
            const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16)), end)));
            found_ = low | (high << 16U);
            return;
        }
#endif
        for (std::size_t i = 0; i < size; ++i) {
            found_ |= (bytes[i] == end_ ? 1U : 0U) << i;
        }
    }

    std::string_view text_;
    bool crLf_;
    char end_;
    std::size_t start_ = 0;       // where the next line starts
    std::size_t scanned_ = 0;     // where the next block starts
    std::size_t blockStart_ = 0;  // where the block of found_ starts
    std::uint32_t found_ = 0;     // the line ends of that block not taken yet
};

}  // namespace mirquet
