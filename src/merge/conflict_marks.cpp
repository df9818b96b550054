#include "merge/conflict_marks.h"

namespace mirquet {

Piece Clean(Lines lines) {
    Piece piece;
    piece.ours = std::move(lines);
    return piece;
}

Piece Conflict(Lines ours, Lines theirs) {
    return Piece{.ours = std::move(ours), .theirs = std::move(theirs), .conflict = true};
}

void AppendPiece(Lines& result, const Piece& piece, int markerSize) {
    if (!piece.conflict) {
        Append(result, piece.ours);
        return;
    }
    const auto marker = [markerSize](char c) {
        return std::string(static_cast<std::size_t>(markerSize), c);
    };
    result.push_back(MadeLine(marker('<') + " ours"));
    Append(result, piece.ours);
    result.push_back(MadeLine(marker('=')));
    Append(result, piece.theirs);
    result.push_back(MadeLine(marker('>') + " theirs"));
}

}  // namespace mirquet
