/*
 * Reads a merged file's conflict markers back into a list of conflicts, and rebuilds the file once
 * a side has been picked for each. Both entry points decode the bytes, split them into lines and
 * locate the conflicts with the same scan, so for the same bytes and marker size the k-th choice
 * answers the k-th conflict listed. Listing copies the section header and both sides' text out of
 * the lines; settling splices the kept lines together, restores the line ends and encoding, and
 * renumbers the menus last.
 */
#include "merge/marked_conflicts.h"

#include <cstddef>
#include <functional>
#include <stdexcept>

#include "merge/ini_parser.h"
#include "merge/merged_result.h"
#include "merge/renumber.h"
#include "merge/version_lines.h"
#include "platform/text/file_forms.h"

namespace mirquet {
namespace {

// A conflict's place among the lines: its three marker lines.
struct Marked {
    std::size_t start;   // "<<<<<<< ours"
    std::size_t middle;  // "======="
    std::size_t end;     // ">>>>>>> theirs"
};

// Every conflict of the lines, with the header above each (or none). A marker line out of turn
// belongs to the lines it stands among.
std::vector<Marked> FindMarked(const VersionLines& lines, int markerSize,
                               const std::function<void(std::size_t header)>& headerAbove) {
    const ConflictMarkers markers = MarkersOfSize(markerSize);
    std::vector<Marked> found;
    // npos means that no header has been seen yet; the callers' section lookup relies on it.
    std::size_t header = std::string::npos;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text != markers.ours) {
            header = IsSectionHeader(lines[i].text) ? i : header;
            continue;
        }
        // Markers are compared as whole lines, so markerSize must be the one the file was marked
        // with.
        std::size_t middle = i + 1;
        while (middle < lines.size() && lines[middle].text != markers.middle) {
            ++middle;
        }
        std::size_t end = middle + 1;
        while (end < lines.size() && lines[end].text != markers.theirs) {
            ++end;
        }
        // Without a middle marker, middle is lines.size() and end one more, hence >= and not ==.
        // Stopping loses nothing, as no later conflict could be closed either.
        if (end >= lines.size()) {
            break;  // not closed: no conflict of the merge's
        }
        found.push_back({i, middle, end});
        // Called once for each conflict found, which keeps the caller's headers in step with the
        // returned list.
        headerAbove(header);
        i = end;
    }
    return found;
}

std::string Joined(const VersionLines& lines, std::size_t first, std::size_t last) {
    std::string text;
    // An empty side has first == last and gives an empty string.
    for (std::size_t i = first; i < last; ++i) {
        text.append(lines[i].text).push_back('\n');
    }
    return text;
}

// The header that the side's lines begin with, or empty.
std::string_view LeadingHeader(const VersionLines& lines, std::size_t first, std::size_t last) {
    return first < last && IsSectionHeader(lines[first].text) ? lines[first].text
                                                              : std::string_view();
}

}  // namespace

std::vector<MarkedConflict> MarkedConflicts(std::string_view bytes, int markerSize) {
    const DecodedFile file = DecodeFile(std::string(bytes));
    const VersionLines lines = SplitLines(file.text, file.form.lineEnd);
    std::vector<std::size_t> headers;
    const std::vector<Marked> marked = FindMarked(
        lines, markerSize, [&headers](std::size_t header) { headers.push_back(header); });
    std::vector<MarkedConflict> conflicts;
    for (std::size_t k = 0; k < marked.size(); ++k) {
        const Marked& m = marked[k];
        // A header that opens either side names the section before the one above does, ours'
        // first.
        std::string_view section = LeadingHeader(lines, m.start + 1, m.middle);
        if (section.empty()) {
            section = LeadingHeader(lines, m.middle + 1, m.end);
        }
        if (section.empty() && headers[k] != std::string::npos) {
            section = lines[headers[k]].text;
        }
        conflicts.push_back({std::string(section), Joined(lines, m.start + 1, m.middle),
                             Joined(lines, m.middle + 1, m.end)});
    }
    return conflicts;
}

std::string Settled(std::string_view bytes, std::span<const KeptSide> kept, int markerSize) {
    const DecodedFile file = DecodeFile(std::string(bytes));
    const VersionLines lines = SplitLines(file.text, file.form.lineEnd);
    const std::vector<Marked> marked = FindMarked(lines, markerSize, [](std::size_t) {});
    // Checked before anything is built, as kept[k] is read below for each conflict.
    if (marked.size() != kept.size()) {
        throw std::logic_error("a choice is needed for each conflict, and no more");
    }
    VersionLines settled;
    // The first line not yet copied or dropped.
    std::size_t next = 0;
    for (std::size_t k = 0; k < marked.size(); ++k) {
        const Marked& m = marked[k];
        settled.insert(settled.end(), lines.begin() + static_cast<std::ptrdiff_t>(next),
                       lines.begin() + static_cast<std::ptrdiff_t>(m.start));
        const auto [first, last] = kept[k] == KeptSide::Ours ? std::pair(m.start + 1, m.middle)
                                                             : std::pair(m.middle + 1, m.end);
        settled.insert(settled.end(), lines.begin() + static_cast<std::ptrdiff_t>(first),
                       lines.begin() + static_cast<std::ptrdiff_t>(last));
        next = m.end + 1;
    }
    // Without conflicts this copies the whole file.
    settled.insert(settled.end(), lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end());
    std::string text = JoinLines(settled, file.form.lineEnd);
    // 8-bit text is its own bytes.
    const std::string encoded = file.form.encoding == Encoding::Plain
                                    ? std::move(text)
                                    : EncodeFile(text, file.form.encoding);
    return RenumberMenus(encoded).bytes;
}

}  // namespace mirquet
