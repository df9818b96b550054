// The pieces of a merged file: lines both sides agree on, or the two versions of one unit in
// conflict, written out between git's conflict markers.
#pragma once

#include <string>

#include "merge/merged_lines.h"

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
struct Piece {
    Lines ours;
    Lines theirs;
    bool conflict = false;
};

Piece Clean(Lines lines);
Piece Conflict(Lines ours, Lines theirs);

// Appends the piece to the result; a conflict between git's markers of markerSize characters.
void AppendPiece(Lines& result, Piece piece, int markerSize);

}  // namespace mirquet
