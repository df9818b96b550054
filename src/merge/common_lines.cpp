#include "merge/common_lines.h"

#include "merge/lines/line_diff.h"
#include "platform/text/file_forms.h"

namespace mirquet {

std::string CommonLines(std::string_view a, std::string_view b) {
    const DecodedFile first = DecodeFile(std::string(a));
    const DecodedFile second = DecodeFile(std::string(b));
    if (!(first.form == second.form)) {
        return {};
    }
    std::string common;
    std::size_t next = 0;  // the first byte of the first file after the last hunk
    for (const DiffHunk& hunk : DiffLines(first.text, second.text)) {
        common.append(first.text, next, hunk.baseBegin - next);
        next = hunk.baseEnd;
    }
    common.append(first.text, next);
    return first.form.encoding == Encoding::Plain ? common
                                                  : EncodeFile(common, first.form.encoding);
}

}  // namespace mirquet
