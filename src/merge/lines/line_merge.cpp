#include "merge/lines/line_merge.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "document/conflict_markers.h"
#include "merge/lines/line_diff.h"
#include "merge/merged_result.h"

namespace mirquet {
namespace {

// The first line of a text with its line end, and the last.
std::string_view FirstLine(std::string_view text) {
    const std::size_t end = text.find('\n');
    return end == std::string_view::npos ? text : text.substr(0, end + 1);
}
std::string_view LastLine(std::string_view text) {
    if (text.empty()) {
        return text;
    }
    const std::size_t endBefore = text.substr(0, text.size() - 1).rfind('\n');
    return text.substr(endBefore == std::string_view::npos ? 0 : endBefore + 1);
}

// Markers end their lines as the files do: CR LF when the first line of ours (else of theirs,
// else of base) ends so.
std::string_view MarkerLineEnd(std::span<const std::string_view, 3> oursTheirsBase) {
    for (const std::string_view text : oursTheirsBase) {
        const std::string_view line = FirstLine(text);
        if (line.ends_with('\n')) {
            return line.ends_with("\r\n") ? "\r\n" : "\n";
        }
    }
    return "\n";
}

// The merged text as it is written: lines taken from the versions, and conflicts between
// markers that stand on lines of their own.
class MergedText {
  public:
    // A marker size of 0 takes git's default.
    MergedText(int markerSize, std::string_view lineEnd)
        : lineEnd_(lineEnd),
          markers_(MarkersOfSize(markerSize > 0 ? markerSize : kConflictMarkerLength)) {}

    void take(std::string_view lines) { result_.bytes += lines; }

    void conflict(std::string_view ours, std::string_view theirs) {
        marker(markers_.ours);
        side(ours);
        marker(markers_.middle);
        side(theirs);
        marker(markers_.theirs);
        result_.conflicted = true;
    }

    LineMergeResult finish() && { return std::move(result_); }

  private:
    void marker(std::string_view text) {
        result_.bytes += text;
        result_.bytes += lineEnd_;
    }
    // A side that ends without a line end (the last line of its file) gets one, so that the
    // marker after it stands on its own line.
    void side(std::string_view lines) {
        result_.bytes += lines;
        if (!lines.empty() && !lines.ends_with('\n')) {
            result_.bytes += lineEnd_;
        }
    }

    std::string_view lineEnd_;
    ConflictMarkers markers_;
    LineMergeResult result_;
};

// Both sides' versions of one stretch of base: taken once when they are equal, else marked,
// with the lines both share at the start and at the end outside the markers.
void TakeBoth(std::string_view ours, std::string_view theirs, MergedText& out) {
    for (std::string_view line = FirstLine(ours); !line.empty() && line == FirstLine(theirs);
         line = FirstLine(ours)) {
        out.take(line);
        ours.remove_prefix(line.size());
        theirs.remove_prefix(line.size());
    }
    std::string_view tail = ours.substr(ours.size());
    for (std::string_view line = LastLine(ours); !line.empty() && line == LastLine(theirs);
         line = LastLine(ours)) {
        ours.remove_suffix(line.size());
        theirs.remove_suffix(line.size());
        tail = std::string_view(line.data(), tail.size() + line.size());
    }
    if (!ours.empty() || !theirs.empty()) {
        out.conflict(ours, theirs);
    }
    out.take(tail);
}

// One side's changes, taken in base order as the merge walks along base. Positions are bytes.
class SideChanges {
  public:
    SideChanges(std::string_view text, std::vector<DiffHunk> hunks)
        : text_(text), hunks_(std::move(hunks)) {}

    bool done() const { return next_ == hunks_.size(); }
    std::size_t nextBegin() const { return hunks_[next_].baseBegin; }

    // Takes every change that starts at or before the base position (one that only touches a
    // change of the other side conflicts with it, as in git); returns where the last one ends.
    std::size_t takeUpTo(std::size_t basePosition, std::size_t end) {
        for (; !done() && hunks_[next_].baseBegin <= basePosition; ++next_) {
            end = std::max(end, hunks_[next_].baseEnd);
            shiftAfter_ = static_cast<std::ptrdiff_t>(hunks_[next_].sideEnd) -
                          static_cast<std::ptrdiff_t>(hunks_[next_].baseEnd);
            changed_ = true;
        }
        return end;
    }

    // This side's text for base[begin, end), the stretch just taken.
    std::string_view stretch(std::size_t begin, std::size_t end) const {
        const auto sideBegin =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(begin) + shiftBefore_);
        const auto sideEnd =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end) + shiftAfter_);
        return text_.substr(sideBegin, sideEnd - sideBegin);
    }
    bool changed() const { return changed_; }

    // Starts the next stretch.
    void next() {
        shiftBefore_ = shiftAfter_;
        changed_ = false;
    }

  private:
    std::string_view text_;
    std::vector<DiffHunk> hunks_;
    std::size_t next_ = 0;
    std::ptrdiff_t shiftBefore_ = 0;  // side position - base position before the stretch
    std::ptrdiff_t shiftAfter_ = 0;   // and after it
    bool changed_ = false;
};

// diff3: what neither side changed is kept; each stretch of touching changes is taken from the
// side that changed it, or from both.
void MergeStretches(std::string_view base, SideChanges& ours, SideChanges& theirs,
                    MergedText& out) {
    std::size_t baseAt = 0;
    while (!ours.done() || !theirs.done()) {
        const std::size_t begin = ours.done()     ? theirs.nextBegin()
                                  : theirs.done() ? ours.nextBegin()
                                                  : std::min(ours.nextBegin(), theirs.nextBegin());
        // The stretch grows while a change of either side starts in it or touches its end.
        std::size_t end = begin;
        std::size_t before = 0;
        do {
            before = end;
            end = ours.takeUpTo(end, end);
            end = theirs.takeUpTo(end, end);
        } while (end != before);
        out.take(base.substr(baseAt, begin - baseAt));
        if (!theirs.changed()) {
            out.take(ours.stretch(begin, end));
        } else if (!ours.changed()) {
            out.take(theirs.stretch(begin, end));
        } else {
            TakeBoth(ours.stretch(begin, end), theirs.stretch(begin, end), out);
        }
        ours.next();
        theirs.next();
        baseAt = end;
    }
    out.take(base.substr(baseAt));
}

}  // namespace

LineMergeResult MergeLines(std::string_view base, std::string_view ours, std::string_view theirs,
                           int markerSize) {
    MergedText out(markerSize, MarkerLineEnd(std::array{ours, theirs, base}));
    SideChanges oursChanges(ours, DiffLines(base, ours));
    SideChanges theirsChanges(theirs, DiffLines(base, theirs));
    MergeStretches(base, oursChanges, theirsChanges, out);
    return std::move(out).finish();
}

}  // namespace mirquet
