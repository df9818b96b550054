#include "convert/format_for_comparison.h"

#include <algorithm>
#include <string>
#include <vector>

#include "convert/collated_order.h"
#include "convert/menu_keys.h"
#include "document/line_store.h"
#include "document/menu_lines.h"
#include "document/section_scanner.h"
#include "document/text.h"

namespace mirquet {
namespace {

// Appends lines of the line store to Scratch from position 1 on.
class ScratchWriter {
  public:
    explicit ScratchWriter(WorkState& state) : state_(state) {}
    void append(int32_t line) { state_.Scratch(++count_) = state_.Lines(line); }
    void appendLines(int32_t first, int32_t last) {
        for (int32_t i = first; i <= last; ++i) {
            append(i);
        }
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

// Orders a menu section's body by item number, then key prefix. False after a fault.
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
    const WorkState& items = state;
    const auto numberOf = [&items](int32_t i) { return items.ItemNumber(i); };
    const auto rankOf = [&keyRank, first](int32_t i) {
        return keyRank[static_cast<std::size_t>(i - first)];
    };
    std::vector<int32_t> body;
    for (int32_t i = first; i <= last; ++i) {
        body.push_back(i);
    }
    std::stable_sort(body.begin(), body.end(), [&](int32_t a, int32_t b) {
        if (numberOf(a) != numberOf(b)) {
            return numberOf(a) < numberOf(b);
        }
        return rankOf(a) < rankOf(b);
    });
    scratch.appendLines(state.SectionStart(s), state.SectionHeader(s));
    for (const int32_t line : body) {
        scratch.append(line);
    }
    return true;
}

// Orders a plain section's settings by their text, each with the lines above it.
void OrderPlainSection(WorkSession& session, int32_t s, ScratchWriter& scratch) {
    WorkState& state = session.state;
    const int32_t header = state.SectionHeader(s);
    const int32_t last = state.SectionStart(s + 1) - 1;
    int32_t j = 0;
    for (int32_t i = header + 1; i <= last; ++i) {
        if (IsBlankOrComment(state, i) == 0) {
            ++j;
            state.EntryLine(j) = i;
            state.SortKey(j) = UpperCase(TrimLeft(state.Lines(i)));
            state.EntryStart(j) = (j == 1 ? header : state.EntryLine(j - 1)) + 1;
        }
    }
    scratch.appendLines(state.SectionStart(s), header);
    const auto order = CollatedOrder(
        1, j, [&state](int32_t k) -> std::string_view { return state.SortKey(k); },
        session.collator);
    for (int32_t k = 1; k <= j; ++k) {
        state.Order(k) = order[static_cast<std::size_t>(k - 1)];
        scratch.appendLines(state.EntryStart(state.Order(k)), state.EntryLine(state.Order(k)));
    }
    scratch.appendLines((j == 0 ? header : state.EntryLine(j)) + 1, last);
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

// Writes a menu section with separator lines in place of item numbers. False after a fault.
bool WriteMenuSection(WorkSession& session, int32_t s) {
    WorkState& state = session.state;
    TextFiles& files = session.files;
    WriteTrimmed(session, kSeparatedFile, state.SectionStart(s), state.SectionHeader(s));
    GetAlphaNumeric(session, s);
    if (state.ErrorFlag == 1) {
        return false;
    }
    int32_t lastNumber = 0;
    for (int32_t i = state.SectionHeader(s) + 1; i <= state.SectionStart(s + 1) - 1; ++i) {
        const std::string_view line = state.Lines(i);
        if (BelongsToNoItem(state.SectionName(s), line)) {
            files.writeLine(kSeparatedFile, " ");
            files.writeLine(kSeparatedFile, line);
            continue;
        }
        if (state.ItemNumber(i) != lastNumber) {
            files.writeLine(kSeparatedFile, " ");
        }
        std::string item(state.ItemKey(i));
        item += TrimRight(line.substr(line.find('=')));
        files.writeLine(kSeparatedFile, item);
        lastNumber = state.ItemNumber(i);
    }
    return true;
}

// Writes the separated file, section by section. False after a fault.
bool WriteSeparatedFile(WorkSession& session, const std::vector<std::string_view>& linesAbove) {
    WorkState& state = session.state;
    for (const std::string_view line : linesAbove) {
        session.files.writeLine(kSeparatedFile, Trim(line));
    }
    for (int32_t s = 1; s <= state.SectionCount; ++s) {
        if (state.SectionKind(s) == MenuSection) {
            if (!WriteMenuSection(session, s)) {
                return false;
            }
        } else {
            WriteTrimmed(session, kSeparatedFile, state.SectionStart(s),
                         state.SectionStart(s + 1) - 1);
        }
    }
    return true;
}

}  // namespace

void FormatForComparison(WorkSession& session) {
    WorkState& state = session.state;
    const std::vector<std::string_view> linesAbove = TakeLinesAboveFirstBlock(state);
    OrderSections(session);
    RebuildInSectionOrder(state);
    // The blocks have moved: the section table describes the old order until it is scanned again.
    Keywords(session, state.InputIniPath);
    if (state.ErrorFlag == 1) {
        return;
    }
    if (!OrderInsideSections(session)) {
        return;
    }
    // What the sorts needed is done with: its memory is better given back before writing.
    state.Scratch.release();
    state.SortKey.release();
    WriteSeparatedFile(session, linesAbove);
}

}  // namespace mirquet
