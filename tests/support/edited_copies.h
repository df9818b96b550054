// Two copies of a real settings file as two PCs leave them between syncs: each added a setting
// of its own, both added one setting with values of their own (a conflict), and this PC's left
// panel moved (a volatile section, which stays this PC's own). For the tests that synchronise
// them through each window.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace mirquet::testing {

// The file's bytes with the line put after the first line that is the header, in the file's
// form (encoding and line ends).
std::string Inserted(const std::string& bytes, const std::string& header, const std::string& line);

struct EditedCopies {
    std::string original;  // both copies after the last sync
    std::string thisCopy;
    std::string otherCopy;
};

// The real users' file of that name, whose left panel's section has the header given, edited as
// above; empty copies when the real files are not at hand.
EditedCopies EditedRealCopies(const std::string& name, const std::string& panelHeader);

// The settings that the copies' conflict sets, with this copy's and the other's value.
inline constexpr const char* kConflictThis = "MirquetBoth=this";
inline constexpr const char* kConflictOther = "MirquetBoth=other";

// Success when both copies after the sync hold every edit and the chosen side of the conflict,
// the panel's edit is this copy's alone, and apart from it the copies are equal.
::testing::AssertionResult SynchronisedWithEveryEdit(const std::string& thisAfter,
                                                     const std::string& otherAfter,
                                                     const std::string& chosen);

}  // namespace mirquet::testing
