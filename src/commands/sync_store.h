// Where a sync keeps what it knows of a pair of copies: one folder per pair, named after the
// pair's absolute paths, holding pair.txt (which copy is A and which is B), base (the result of
// the last sync) and the previous content of each copy, A-1 the newest of A's down to A-5.
#pragma once

#include <string>

namespace mirquet {

// How many previous contents of each copy are kept.
inline constexpr int kKeptVersions = 5;

struct PairFiles {
    std::string folder;
    std::string pairList;  // pair.txt
    std::string base;
    std::string pairText;  // what pair.txt holds: "A: path" and "B: path", each ended by LF
    char thisLetter = 'A';
    char otherLetter = 'B';
};

// The files of the pair of copies at the absolute paths, in the store's folder. A pair is the
// same pair whichever copy is this PC's.
PairFiles PairFilesOf(const std::string& store, const std::string& thisPath,
                      const std::string& otherPath);

// The path of a copy's previous content: the copy's letter, how old it is (1 the newest) and the
// extension of the copy's own name, so that it opens as the copy does.
std::string PreviousVersionPath(const PairFiles& pair, char letter, int age,
                                const std::string& copyPath);

}  // namespace mirquet
