// The conflicts that a merge marked in its result, read back so that a user can settle each one by
// choosing one side's lines, as a sync asks: where each stands and what each side holds there;
// and the file with every conflict so settled.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/conflict_markers.h"

namespace mirquet {

struct MarkedConflict {
    // The header of the section the conflict stands in, as the file holds it ("[DirMenu]"): the
    // one its lines begin with, else the last one above it; empty above the first.
    std::string section;
    std::string ours;    // ours' lines, each ended by LF: UTF-8 where the file is Unicode text
    std::string theirs;  // theirs' lines, alike
};

// The conflicts marked in the merged file, in their order.
std::vector<MarkedConflict> MarkedConflicts(std::string_view bytes,
                                            int markerSize = kConflictMarkerLength);

enum class KeptSide { Ours, Theirs };

// The merged file with each marked conflict replaced by the lines of the side kept for it (one
// side each, in the conflicts' order), and its menus numbered 1, 2, 3 ... again, as keeping one
// side can leave a gap or a number given twice; in the file's own form.
std::string Settled(std::string_view bytes, std::span<const KeptSide> kept,
                    int markerSize = kConflictMarkerLength);

}  // namespace mirquet
