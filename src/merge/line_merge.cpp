#include "merge/line_merge.h"

namespace mirquet {

// Placeholder until the line merge lands: takes a side that alone changed, else marks the whole.
LineMergeResult MergeLines(std::string_view base, std::string_view ours, std::string_view theirs,
                           int markerSize) {
    if (ours == theirs || theirs == base) {
        return {std::string(ours), false};
    }
    if (ours == base) {
        return {std::string(theirs), false};
    }
    const auto marker = [markerSize](char c) {
        return std::string(static_cast<std::size_t>(markerSize), c);
    };
    std::string bytes = marker('<') + " ours\n" + std::string(ours) + marker('=') + "\n" +
                        std::string(theirs) + marker('>') + " theirs\n";
    return {bytes, true};
}

}  // namespace mirquet
