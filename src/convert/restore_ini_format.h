// Restore INI format: the pass of SepToNum that numbers the item groups of every menu section
// 1, 2, 3 and so on, counted from the separator lines that mark them off, and copies everything
// else. Nothing is sorted or moved.
#pragma once

#include "document/session.h"

namespace mirquet {

// Writes the line store, read from SeparatedPath and scanned, to file number 3 in the numbered
// format. Lines above the first section's block come first, trimmed. A file whose menus are
// numbered (never formatted) is refused. Afterwards ErrorFlag is 0, or 1 when a menu line
// without "=" or the numbered menu was reported; nothing is written then.
void RestoreIniFormat(WorkSession& session);

}  // namespace mirquet
