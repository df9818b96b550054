// The work of each mirquet-cli command, one file each; main's table names them. Each returns the
// command's exit status: 0 when it ran to its end, 1 on a fault (merge: or conflicts).
#pragma once

#include "cli/command_line.h"

namespace mirquet::cli {

int RunFormat(const Invocation& invocation);    // format_restore.cpp
int RunRestore(const Invocation& invocation);   // format_restore.cpp
int RunTextconv(const Invocation& invocation);  // textconv.cpp
int RunMerge(const Invocation& invocation);     // merge.cpp
int RunRenumber(const Invocation& invocation);  // renumber.cpp
int RunSync(const Invocation& invocation);      // sync.cpp

}  // namespace mirquet::cli
