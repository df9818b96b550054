// The temporary files that a run killed in the moment between naming its output and renaming it
// over the target leaves beside the target. The next run that writes into the folder removes
// them, so that they do not pile up: only files that are the running user's own leftovers for
// sure, so that no other user's file, no file of a run still at work and no other name of a
// file is ever removed.
#pragma once

#include <chrono>
#include <string>

namespace mirquet {

// How old a temporary file must be to count as left over: far longer than any run takes
// between making its temporary file and renaming it.
inline constexpr std::chrono::seconds kStaleAfter{60};

#ifdef _WIN32
// Removes from the folder the running user's temporary files (TemporaryName's pattern) that are
// ordinary files with one name, not reparse points, last written more than kStaleAfter ago.
void RemoveStaleTemporaries(const std::string& folder);
#else
// Removes from the open folder the running user's temporary files (TemporaryName's pattern)
// that are ordinary files with one link, last written more than kStaleAfter ago.
void RemoveStaleTemporaries(int folder);
#endif

}  // namespace mirquet
