// The section scanner: finds every section header of the line store, records each section's
// name, header line and block, checks that every command line has the form key=value, and
// classifies each section as plain, list or menu section. Stops at the first fault, but asks
// first at a line that the file manager ignores (ignored_lines.h).
#pragma once

#include <string_view>

#include "document/session.h"

namespace mirquet {

// Builds the section table for the line store. The path names the file in error reports. A line
// that the file manager ignores is kept, or reported after the user declined (ignored_lines.h).
// Afterwards ErrorFlag is 0, or 1 when a fault was reported and the table is incomplete.
void Keywords(WorkSession& session, std::string_view path);

// Builds the section table again after the blocks moved, each new section k being the old
// section Order(k). The headers and block starts are found anew; each section keeps the kind
// that Keywords gave it, as its command lines, which decide the kind and were checked then,
// moved with it.
void RescanMovedBlocks(WorkSession& session, std::string_view path);

}  // namespace mirquet
