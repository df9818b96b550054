// The program-wide work state of a command: the line store, the section table, the work arrays
// the conversions sort with, the counters and flags, and the three file names. The program owns
// one instance and passes it by reference; every work array has the index range 0 to Capacity.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mirquet {

// Kinds of section (values of SectionKind).
inline constexpr int32_t PlainSection = 0;
inline constexpr int32_t ListSection = 1;
inline constexpr int32_t MenuSection = 2;

// File numbers of the commands.
inline constexpr int kIniFile = 1;
inline constexpr int kSeparatedFile = 2;
inline constexpr int kNumberedFile = 3;
inline constexpr int kSettingsFile = 5;

inline constexpr int32_t kInitialCapacity = 2000;
inline constexpr int32_t kCapacityStep = 100;
inline constexpr int32_t kMaxLines = 20000;

// The fault of an index outside a work array's range.
[[noreturn]] void ThrowIndexOutOfRange(int32_t index);

// A work array indexed like the line store: Lines(i) is line i, for i from 0 to upper().
// Entries that were never written read as 0 or empty text; memory is taken only for entries up
// to a few beyond the highest one written, so that arrays a conversion does not use cost nothing.
template <typename T>
class WorkArray {
  public:
    T& operator()(int32_t index) {
        const std::size_t at = checked(index);
        return at < items_.size() ? items_[at] : grownTo(at);
    }
    const T& operator()(int32_t index) const {
        static const T kUnwritten{};
        const std::size_t at = checked(index);
        return at < items_.size() ? items_[at] : kUnwritten;
    }

    // The entries first to last as one range, for a loop over many: checked once rather than at
    // each entry. Entries not written yet are made, as writing them would make them.
    std::span<T> entries(int32_t first, int32_t last) {
        if (first > last) {
            return {};
        }
        const std::size_t end = checkedRange(first, last);
        if (items_.size() < end) {
            grow(end);
        }
        return std::span<T>(items_).subspan(static_cast<std::size_t>(first),
                                            end - static_cast<std::size_t>(first));
    }

    // The same for reading: every entry of the range must have been written.
    std::span<const T> entries(int32_t first, int32_t last) const {
        if (first > last) {
            return {};
        }
        const std::size_t end = checkedRange(first, last);
        if (items_.size() < end) {
            ThrowIndexOutOfRange(last);
        }
        return std::span<const T>(items_).subspan(static_cast<std::size_t>(first),
                                                  end - static_cast<std::size_t>(first));
    }

    // The highest index.
    int32_t upper() const { return upper_; }

    void clear() {
        items_.clear();
        upper_ = -1;
    }
    void reserve(int32_t upperIndex) { items_.reserve(static_cast<std::size_t>(upperIndex) + 1); }

    // Gives back the memory of every entry; all read as unwritten again, the index range stays.
    void release() { std::vector<T>().swap(items_); }
    void resize(int32_t upperIndex) {
        upper_ = upperIndex;
        if (items_.size() > static_cast<std::size_t>(upperIndex) + 1) {
            items_.resize(static_cast<std::size_t>(upperIndex) + 1);
        }
    }

  private:
    // Arrays are mostly filled in order, one entry after another: room is made for a few
    // dozen at a time.
    T& grownTo(std::size_t at) {
        grow(at + 1);
        return items_[at];
    }
    void grow(std::size_t end) {
        constexpr std::size_t kStep = 64;
        items_.resize(std::min(end - 1 + kStep, static_cast<std::size_t>(upper_) + 1));
    }

    // One past the last entry of a range of valid indices.
    std::size_t checkedRange(int32_t first, int32_t last) const {
        checked(first);
        return checked(last) + 1;
    }

    std::size_t checked(int32_t index) const {
        if (index < 0 || index > upper_) [[unlikely]] {
            ThrowIndexOutOfRange(index);
        }
        return static_cast<std::size_t>(index);
    }

    std::vector<T> items_;
    int32_t upper_ = -1;
};

// Holds the texts of the line store: the input files' texts themselves. The store's arrays
// hold views of them, which stay valid until the arena is cleared: moving a line moves a view,
// never its text.
class TextArena {
  public:
    // Keeps the text, without a copy, and gives a view of it.
    std::string_view adopt(std::string text) { return texts_.emplace_back(std::move(text)); }
    void clear() { texts_.clear(); }

  private:
    std::deque<std::string> texts_;  // a deque never moves its strings, short ones included
};

struct WorkState {
    // Line store: Lines(1) to Lines(LineCount); Lines(0) is always empty. The texts live in
    // LineTexts; Lines, Scratch and ItemKey hold views of them.
    TextArena LineTexts;
    WorkArray<std::string_view> Lines;
    int32_t LineCount = 0;
    int32_t Capacity = 0;

    // Section table: entries 1 to SectionCount, with sentinels at SectionCount + 1.
    int32_t SectionCount = 0;
    WorkArray<std::string> SectionName;
    WorkArray<int32_t> SectionHeader;
    WorkArray<int32_t> SectionStart;
    WorkArray<int32_t> SectionKind;

    // Work arrays of the conversions.
    WorkArray<std::string_view> Scratch;
    WorkArray<std::string_view> ItemKey;
    WorkArray<int32_t> ItemNumber;
    WorkArray<std::string> SortKey;  // unused: the sort reads a setting's key from its line
    WorkArray<int32_t> EntryLine;
    WorkArray<int32_t> EntryStart;
    WorkArray<int32_t> Order;

    int16_t ErrorFlag = 0;
    int16_t MsgAnswer = 0;

    // True once the user agreed that the lines of the input that the file manager ignores travel
    // with the line above them (ignored_lines.h); each command starts without it.
    bool KeepIgnoredLines = false;

    std::string InputIniPath;
    std::string SeparatedPath;
    std::string NumberedPath;
    std::string OtherCopyPath;  // the other copy of the last sync
};

// Creates all twelve work arrays afresh with indices 0 to 2000, integers 0 and texts empty.
// Counters, flags and file names keep their values.
void RecreateWorkArrays(WorkState& state);

// Grows all twelve work arrays to indices 0 to the new capacity, keeping their entries.
void GrowWorkArrays(WorkState& state, int32_t capacity);

}  // namespace mirquet
