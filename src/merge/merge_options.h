// What the user chooses about a merge: the size of the conflict markers, and whether the
// sections the file manager rewrites on its own merge like any other, and the code page of
// 8-bit versions.
#pragma once

#include "document/conflict_markers.h"

namespace mirquet {

struct MergeOptions {
    int markerSize = kConflictMarkerLength;  // characters of each conflict marker, 1 or more
    bool allSections = false;                // merge the volatile sections like any other
    // The code page of the 8-bit versions, where they meet Unicode ones; 0 when not given.
    int codePage = 0;
};

}  // namespace mirquet
