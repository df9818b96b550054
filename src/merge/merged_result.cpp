/*
 * Builds the merged file's line list: add copies a clean piece's lines, or both sides of a
 * conflict between three marker lines, and append numbers the item lines among them.
 */
#include "merge/merged_result.h"

namespace mirquet {

ConflictMarkers MarkersOfSize(int markerSize) {
    const auto marker = [markerSize](char c) {
        return std::string(static_cast<std::size_t>(markerSize), c);
    };
    return {marker('<') + " ours", marker('='), marker('>') + " theirs"};
}

Piece Clean(std::span<const VersionLine> lines, long long number) {
    return Piece{.ours = lines, .theirs = {}, .conflict = false, .number = number};
}

Piece Conflict(std::span<const VersionLine> ours, std::span<const VersionLine> theirs,
               long long number) {
    return Piece{.ours = ours, .theirs = theirs, .conflict = true, .number = number};
}

// The markers sit on the heap so that lines viewing their texts stay valid when the result is
// moved.
MergedResult::MergedResult(int markerSize)
    : markers_(std::make_unique<const ConflictMarkers>(MarkersOfSize(markerSize))) {}

void MergedResult::add(const Piece& piece) {
    if (!piece.conflict) {
        append(piece.ours, piece.number);
        return;
    }
    // Stays set from here on: truncate drops lines but does not clear it.
    conflicted_ = true;
    lines_.push_back(LineOf(markers_->ours));
    append(piece.ours, piece.number);
    lines_.push_back(LineOf(markers_->middle));
    append(piece.theirs, piece.number);
    lines_.push_back(LineOf(markers_->theirs));
}

void MergedResult::append(std::span<const VersionLine> lines, long long number) {
    const std::size_t first = lines_.size();
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    if (number < 0) {
        return;
    }
    // Only the copies just added are renumbered, and lines without an item number are skipped.
    for (std::size_t i = first; i < lines_.size(); ++i) {
        if (lines_[i].numberAt != std::string::npos) {
            lines_[i].newNumber = number;
        }
    }
}

}  // namespace mirquet
