/*
 * Looks for the first line of a text that is a conflict marker. A cheap search for a long enough
 * run comes first, and the text is split into lines, each tested in turn, only if that search
 * succeeds.
 */
#include "document/conflict_markers.h"

#include <algorithm>

#include "platform/text/byte_search.h"
#include "platform/text/line_splitter.h"

namespace mirquet {

bool IsConflictMarkerLine(std::string_view line) {
    const auto length = static_cast<std::size_t>(kConflictMarkerLength);
    for (std::size_t start = 0; start != std::string_view::npos;) {
        const std::string_view part = line.substr(start);
        if (!part.empty() && std::string_view("<=>").find(part[0]) != std::string_view::npos) {
            // A part made of one repeated character gives npos here, and the minimum turns that
            // into its length: "=======" at the end of a line gives 7.
            const std::size_t run = std::min(part.find_first_not_of(part[0]), part.size());
            // "<<<<<<< HEAD" passes with a run of 7 and a space after it; "=======x" does not.
            if (run >= length && (run == part.size() || std::string_view(" \r\n").find(part[run]) !=
                                                            std::string_view::npos)) {
                return true;
            }
        }
        const std::size_t lf = line.find('\n', start);
        start = lf == std::string_view::npos ? lf : lf + 1;
    }
    return false;
}

std::optional<int32_t> ConflictMarkerLine(std::string_view text, LineEnd lineEnd) {
    const bool mayHold =
        HoldsByteRun(text, '<', '>', static_cast<std::size_t>(kConflictMarkerLength));
    LineSplitter lines(text, lineEnd);
    for (int32_t lineNumber = 1; mayHold && !lines.atEnd(); ++lineNumber) {
        if (IsConflictMarkerLine(lines.next().line)) {
            return lineNumber;
        }
    }
    return std::nullopt;
}

}  // namespace mirquet
