/*
 * Builds the pieces of a merge and writes them out in order, adding marker lines only around
 * conflicts.
 */
#include "merge/conflict_marks.h"

namespace mirquet {

ConflictMarkers MarkersOfSize(int markerSize) {
    const auto marker = [markerSize](char c) {
        return std::string(static_cast<std::size_t>(markerSize), c);
    };
    return {marker('<') + " ours", marker('='), marker('>') + " theirs"};
}

Piece Clean(Lines lines) {
    Piece piece;
    // Agreed lines travel in ours alone; theirs stays empty and is not looked at when the piece is
    // written.
    piece.ours = std::move(lines);
    return piece;
}

Piece Conflict(Lines ours, Lines theirs) {
    return Piece{.ours = std::move(ours), .theirs = std::move(theirs), .conflict = true};
}

void AppendPiece(Lines& result, Piece piece, int markerSize) {
    if (!piece.conflict) {
        MoveAppend(result, piece.ours);
        return;
    }
    // All three markers are written even when one side is empty, so a deletion against a change
    // still shows as a conflict.
    ConflictMarkers markers = MarkersOfSize(markerSize);
    result.push_back(MadeLine(std::move(markers.ours)));
    MoveAppend(result, piece.ours);
    result.push_back(MadeLine(std::move(markers.middle)));
    MoveAppend(result, piece.theirs);
    result.push_back(MadeLine(std::move(markers.theirs)));
}

}  // namespace mirquet
