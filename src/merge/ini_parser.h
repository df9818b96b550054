// Reads a version of a settings file into the merge's model: sections found and classified by
// the same rules as the format for comparison, and, for a section both sides changed, its
// settings or menu items.
#pragma once

#include "merge/ini_model.h"

namespace mirquet {

// True for a section header: a line that begins with "[" and holds a "]".
bool IsSectionHeader(std::string_view line);

// The model of a text split into lines, its sections begun by their headers.
IniModel ParseIni(VersionLines lines);

// The parts of the section. Its item lines, and a button bar's button count line, get the place
// of their number marked, in the model's lines.
SectionBody ParseBody(const Section& section);

// Marks the place of the number again in a marked line whose text changed form (the line's own
// bytes in another encoding): a button count's value, or an item line's number. False when the
// new text has no such place.
bool MarkNumberAgain(VersionLine& line);

}  // namespace mirquet
