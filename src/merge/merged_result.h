// The merged file's lines, written piece by piece: lines both sides agree on, or the two
// versions of one unit in conflict between git's conflict markers.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "merge/version_lines.h"

namespace mirquet {

// The texts of git's three marker lines, each of markerSize characters before its name:
// "<<<<<<< ours", "=======" and ">>>>>>> theirs" at git's size of 7.
struct ConflictMarkers {
    std::string ours;
    std::string middle;
    std::string theirs;
};
ConflictMarkers MarkersOfSize(int markerSize);

// A part of the result: lines both sides agree on, or the two versions of one unit in conflict.
// It views the lines of the versions, which stay until it is written.
struct Piece {
    std::span<const VersionLine> ours;
    std::span<const VersionLine> theirs;
    bool conflict = false;
    // The number that the piece's item lines are written with; below 0 they keep their own.
    long long number = -1;
};

Piece Clean(std::span<const VersionLine> lines, long long number = -1);
Piece Conflict(std::span<const VersionLine> ours, std::span<const VersionLine> theirs,
               long long number = -1);

class MergedResult {
  public:
    // Conflicts are marked with markers of markerSize characters.
    explicit MergedResult(int markerSize);

    // Makes room for the given number of lines, so that a long result is not moved as it grows.
    void reserve(std::size_t lines) { lines_.reserve(lines); }

    // Appends a piece's lines: a conflict between the markers.
    void add(const Piece& piece);

    const VersionLines& lines() const { return lines_; }
    bool conflicted() const { return conflicted_; }

    // Takes back the lines added since the result held the given number of lines.
    void truncate(std::size_t size) { lines_.resize(size); }

    // Whether ours' lines were kept whole somewhere because the result could not hold the others.
    bool keptOurs() const { return keptOurs_; }
    void setKeptOurs() { keptOurs_ = true; }

  private:
    void append(std::span<const VersionLine> lines, long long number);

    std::unique_ptr<const ConflictMarkers> markers_;  // where the marker lines' texts stay
    VersionLines lines_;
    bool conflicted_ = false;
    bool keptOurs_ = false;
};

}  // namespace mirquet
