// What the user chooses about a merge: the size of the conflict markers, and whether the
// sections the file manager rewrites on its own merge like any other, and the code page of
// 8-bit versions; and, for a sync of two copies, which copy the result is written to.
#pragma once

#include <array>
#include <string>

#include "document/conflict_markers.h"

namespace mirquet {

// The side whose copy a result replaces in a sync: the result keeps that side's volatile sections
// as they are, and its file form. None for a merge whose result both sides share.
enum class OwnSide { None, Ours, Theirs };

struct MergeOptions {
    int markerSize = kConflictMarkerLength;  // characters of each conflict marker, 1 or more
    bool allSections = false;                // merge the volatile sections like any other
    // The code page of the 8-bit versions, where they meet Unicode ones; 0 when not given.
    int codePage = 0;
    OwnSide own = OwnSide::None;
    // How the notes name base, ours and theirs; a command names the files as well.
    std::array<std::string, 3> versionNames = {"BASE", "OURS", "THEIRS"};
};

}  // namespace mirquet
