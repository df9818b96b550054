// Lines that the file manager ignores but the rules of the formats refuse: a header line without
// its right bracket, a command line without "=" or whose key is empty, and in the body of a menu
// section a blank line or a comment without "=". Real users' files hold them (a blank line
// between buttons, the tail of a value that held a line break), so a command that meets the
// first one asks whether to go on rather than stop. If the user agrees, each such line travels
// with the line above it through format and restore (a line directly under a header with the
// header), and a command line whose key is empty is an ordinary setting, its key sorting first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/error_report.h"
#include "document/session.h"

namespace mirquet {

// True for a line that begins with "[" and holds no "]": a header line without its right
// bracket.
inline bool IsOpenHeader(std::string_view line) {
    return line.starts_with('[') && line.find(']') == std::string_view::npos;
}

// True for a line of a plain or list section's body that travels with the line above it when
// such lines are kept: a header line without its right bracket, or a command line without "=".
bool TravelsInSection(std::string_view line);

// True for a line of a menu section's body that travels with the line above it when such lines
// are kept: a header line without its right bracket, a blank line, a line without "=" (a comment
// too) or a line whose key is empty. (The restore reads a blank line there as a separator first.)
bool TravelsInMenu(std::string_view line);

// True for a command line whose key is empty: "=" is its first character after leading spaces.
bool HasEmptyKey(std::string_view line);

// Where a rule meets a line that the file manager ignores, whose fault is given: true to go on
// with every such line kept. The first time in a command it asks in a Yes/No question, No the
// default, under the fault's title, naming the file, the section given (the one that holds the
// line), the line and its number; Yes keeps this line and every later one without asking again,
// any other answer reports the fault, which ends the command.
bool KeepIgnoredLine(WorkSession& session, const ErrorReport& fault,
                     std::optional<std::string> section);

}  // namespace mirquet
