#include "cli/console_output.h"

#include <string>

#include "document/error_report.h"
#include "platform/files/standard_streams.h"

namespace mirquet::cli {

bool WriteOutput(std::string_view bytes) {
    const auto failure = WriteStandardOutput(bytes);
    if (failure) {
        SayFault("cannot write to standard output: " + *failure);
    }
    return !failure;
}

void SayFault(std::string_view line) {
    WriteStandardError("mirquet-cli: " + Shortened(line) + "\n");
}

}  // namespace mirquet::cli
