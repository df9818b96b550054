#include "convert/format_for_comparison.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "convert/collated_order.h"
#include "convert/kept_menu_lines.h"
#include "convert/menu_keys.h"
#include "document/ignored_lines.h"
#include "document/line_store.h"
#include "document/line_writer.h"
#include "document/menu_lines.h"
#include "document/section_scanner.h"
#include "document/text.h"

namespace mirquet {
namespace {

// Appends lines of the line store to Scratch from position 1 on.
class ScratchWriter {
  public:
    explicit ScratchWriter(WorkState& state) : state_(state) {}
    void appendLines(int32_t first, int32_t last) {
        const auto lines = std::as_const(state_).Lines.entries(first, last);
        std::copy(lines.begin(), lines.end(), take(lines.size()).begin());
    }

    // The next count positions, to be filled by the caller.
    std::span<std::string_view> take(std::size_t count) {
        const auto places =
            state_.Scratch.entries(count_ + 1, count_ + static_cast<int32_t>(count));
        count_ += static_cast<int32_t>(count);
        return places;
    }

  private:
    WorkState& state_;
    int32_t count_ = 0;
};

// The lines above the first section's block, which belong to no section. They are taken out of
// the line store, so that it holds the blocks alone from line 1 on.
std::vector<std::string_view> TakeLinesAboveFirstBlock(WorkState& state) {
    const int32_t above = state.SectionStart(1) - 1;
    std::vector<std::string_view> lines;
    if (above == 0) {
        return lines;
    }
    for (int32_t i = 1; i <= above; ++i) {
        lines.push_back(state.Lines(i));
    }
    for (int32_t i = 1; i + above <= state.LineCount; ++i) {
        state.Lines(i) = state.Lines(i + above);
    }
    for (int32_t i = state.LineCount - above + 1; i <= state.LineCount; ++i) {
        state.Lines(i) = {};
    }
    state.LineCount -= above;
    for (int32_t k = 1; k <= state.SectionCount + 1; ++k) {
        state.SectionHeader(k) -= above;
        state.SectionStart(k) -= above;
    }
    return lines;
}

// Order holds the sections in name order. The section table itself is rebuilt by the scan that
// follows the move of the blocks, names included.
void OrderSections(WorkSession& session) {
    WorkState& state = session.state;
    const auto order = CollatedOrder(
        1, state.SectionCount,
        [&state](int32_t k) -> std::string_view { return state.SectionName(k); }, session.collator);
    for (int32_t i = 1; i <= state.SectionCount; ++i) {
        state.Order(i) = order[static_cast<std::size_t>(i - 1)];
    }
}

// Rebuilds the line store with the blocks in section order.
void RebuildInSectionOrder(WorkState& state) {
    ScratchWriter scratch(state);
    for (int32_t i = 1; i <= state.SectionCount; ++i) {
        const int32_t o = state.Order(i);
        scratch.appendLines(state.SectionStart(o), state.SectionStart(o + 1) - 1);
    }
    std::swap(state.Lines, state.Scratch);
}

// A menu line's place in the order, as one number: its item number, then the rank of its key
// prefix, then its place in the body, so that sorting the numbers orders the lines stably.
class MenuOrderWord {
  public:
    static_assert(kMaxLines < (1 << 16), "a rank and a place take 16 bits each");
    MenuOrderWord(int32_t number, int32_t keyRank, int32_t place)
        : word_((uint64_t{static_cast<uint32_t>(number) ^ kSignBit} << 32) |
                (static_cast<uint64_t>(keyRank) << 16) | static_cast<uint64_t>(place)) {}
    int32_t number() const {
        return static_cast<int32_t>(static_cast<uint32_t>(word_ >> 32) ^ kSignBit);
    }
    int32_t place() const { return static_cast<int32_t>(word_ & 0xFFFF); }
    bool operator<(const MenuOrderWord& other) const { return word_ < other.word_; }

  private:
    static constexpr uint32_t kSignBit = 0x80000000U;  // flipped, signed numbers order as unsigned
    uint64_t word_;
};

// The places of a menu body's lines in order: the kept lines that the file manager ignores
// directly under the header first, then each other line by its word, followed by the kept lines
// directly below it.
std::vector<std::size_t> MenuPlaces(std::vector<MenuOrderWord> order,
                                    const std::vector<bool>& travels) {
    std::sort(order.begin(), order.end());
    std::vector<std::size_t> places;
    places.reserve(travels.size());
    const auto withFollowers = [&](std::size_t place) {
        for (; place < travels.size() && travels[place]; ++place) {
            places.push_back(place);
        }
    };
    withFollowers(0);
    for (const MenuOrderWord& word : order) {
        const auto place = static_cast<std::size_t>(word.place());
        places.push_back(place);
        withFollowers(place + 1);
    }
    return places;
}

// Orders a menu section's body by item number, then key prefix. ItemKey and ItemNumber move
// with their lines, so that they describe the ordered body. False after a fault.
bool OrderMenuSection(WorkSession& session, int32_t s, ScratchWriter& scratch) {
    WorkState& state = session.state;
    GetAlphaNumeric(session, s);
    if (state.ErrorFlag == 1) {
        return false;
    }
    const int32_t first = state.SectionHeader(s) + 1;
    const int32_t last = state.SectionStart(s + 1) - 1;
    // A menu has a handful of key prefixes: each is placed in the order once.
    const std::vector<int32_t> keyRank = CollationRanks(
        first, last, [&state](int32_t i) { return state.ItemKey(i); }, session.collator);
    const auto lines = std::as_const(state).Lines.entries(first, last);
    const auto keys = state.ItemKey.entries(first, last);
    const auto numbers = state.ItemNumber.entries(first, last);
    std::vector<bool> travels(lines.size(), false);
    std::vector<MenuOrderWord> order;
    order.reserve(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        travels[n] = state.KeepIgnoredLines && TravelsInMenu(lines[n]);
        if (!travels[n]) {
            order.emplace_back(numbers[n], keyRank[n], static_cast<int32_t>(n));
        }
    }
    const std::vector<std::size_t> places = MenuPlaces(std::move(order), travels);
    scratch.appendLines(state.SectionStart(s), state.SectionHeader(s));
    // The body keeps its place in the store: its n-th line in order goes to line first + n,
    // with its key prefix and item number.
    const std::vector<std::string_view> keysBefore(keys.begin(), keys.end());
    const std::vector<int32_t> numbersBefore(numbers.begin(), numbers.end());
    const auto into = scratch.take(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::size_t from = places[n];
        into[n] = lines[from];
        keys[n] = keysBefore[from];
        numbers[n] = numbersBefore[from];
    }
    return true;
}

// Orders a plain section's settings by their text, each with the lines above it and the kept
// lines that the file manager ignores directly below it; such lines directly under the header
// stay with it. A setting whose key is empty comes first.
void OrderPlainSection(WorkSession& session, int32_t s, ScratchWriter& scratch) {
    WorkState& state = session.state;
    const bool keep = state.KeepIgnoredLines;
    const int32_t header = state.SectionHeader(s);
    const int32_t last = state.SectionStart(s + 1) - 1;
    const auto body = std::as_const(state).Lines.entries(header + 1, last);
    int32_t j = 0;
    int32_t next = header + 1;  // where the entry after the last one found begins
    int32_t leadingEnd = 0;
    for (std::size_t n = 0; n < body.size(); ++n) {
        const int32_t i = header + 1 + static_cast<int32_t>(n);
        if (keep && TravelsInSection(body[n])) {
            next += i == next ? 1 : 0;  // below a blank or comment line, it goes where that goes
            continue;
        }
        if (!IsBlankOrCommentText(body[n])) {
            leadingEnd = j == 0 ? next - 1 : leadingEnd;
            ++j;
            state.EntryLine(j) = i;
            state.EntryStart(j) = next;
            next = i + 1;
        }
    }
    leadingEnd = j == 0 ? next - 1 : leadingEnd;
    state.EntryStart(j + 1) = next;  // each entry ends where the next one begins
    scratch.appendLines(state.SectionStart(s), leadingEnd);
    // A setting's sort key is its line upper-cased, leading spaces removed; the sort reads the
    // lines that way rather than keeping upper-cased copies.
    auto order = CollatedOrder(
        1, j, [&state](int32_t k) { return TrimLeft(state.Lines(state.EntryLine(k))); },
        session.collator, LetterCase::Upper);
    if (keep) {
        std::stable_partition(order.begin(), order.end(), [&state](int32_t k) {
            return HasEmptyKey(state.Lines(state.EntryLine(k)));
        });
    }
    for (int32_t k = 1; k <= j; ++k) {
        const int32_t o = order[static_cast<std::size_t>(k - 1)];
        state.Order(k) = o;
        scratch.appendLines(state.EntryStart(o), state.EntryStart(o + 1) - 1);
    }
    scratch.appendLines(next, last);
}

// Puts the lines inside each section in order. False after a fault.
bool OrderInsideSections(WorkSession& session) {
    WorkState& state = session.state;
    ScratchWriter scratch(state);
    for (int32_t s = 1; s <= state.SectionCount; ++s) {
        switch (state.SectionKind(s)) {
            case MenuSection:
                if (!OrderMenuSection(session, s, scratch)) {
                    return false;
                }
                break;
            case ListSection:
                scratch.appendLines(state.SectionStart(s), state.SectionStart(s + 1) - 1);
                break;
            default:
                OrderPlainSection(session, s, scratch);
                break;
        }
    }
    std::swap(state.Lines, state.Scratch);
    return true;
}

// Writes a menu section with separator lines in place of item numbers.
void WriteMenuSection(const WorkState& state, int32_t s, LineWriter& out) {
    WriteTrimmed(state, out, state.SectionStart(s), state.SectionHeader(s));
    const int32_t first = state.SectionHeader(s) + 1;
    const int32_t last = state.SectionStart(s + 1) - 1;
    const auto lines = state.Lines.entries(first, last);
    const auto keys = state.ItemKey.entries(first, last);
    const auto numbers = state.ItemNumber.entries(first, last);
    const std::string_view name = state.SectionName(s);
    int32_t lastNumber = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        if (state.KeepIgnoredLines && TravelsInMenu(line)) {
            WriteKeptMenuLine(out, line);
            continue;
        }
        if (BelongsToNoItem(name, line)) {
            out.writeLine(" ");
            out.writeLine(line);
            continue;
        }
        if (numbers[n] != lastNumber) {
            out.writeLine(" ");
        }
        out.append(keys[n]);
        out.append(TrimRight(line.substr(line.find('='))));
        out.endLine();
        lastNumber = numbers[n];
    }
}

// Writes the separated file, section by section.
void WriteSeparatedFile(WorkSession& session, const std::vector<std::string_view>& linesAbove) {
    const WorkState& state = session.state;
    LineWriter out(session.files, kSeparatedFile);
    for (const std::string_view line : linesAbove) {
        out.writeLine(TrimmedForWriting(line));
    }
    for (int32_t s = 1; s <= state.SectionCount; ++s) {
        if (state.SectionKind(s) == MenuSection) {
            WriteMenuSection(state, s, out);
        } else {
            WriteTrimmed(state, out, state.SectionStart(s), state.SectionStart(s + 1) - 1);
        }
    }
    out.flush();
}

}  // namespace

void FormatForComparison(WorkSession& session) {
    WorkState& state = session.state;
    const std::vector<std::string_view> linesAbove = TakeLinesAboveFirstBlock(state);
    OrderSections(session);
    RebuildInSectionOrder(state);
    // The blocks have moved: the section table describes the old order until it is scanned again.
    RescanMovedBlocks(session, state.InputIniPath);
    if (state.ErrorFlag == 1) {
        return;
    }
    if (!OrderInsideSections(session)) {
        return;
    }
    // What the sorts needed is done with: its memory is better given back before writing.
    state.Scratch.release();
    WriteSeparatedFile(session, linesAbove);
}

}  // namespace mirquet
