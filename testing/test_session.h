// A fresh program for each test: work state, files in memory, the scripted desktop and the
// root collation order.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "commands/command_flows.h"
#include "commands/session.h"
#include "testing/fake_user_interface.h"
#include "testing/memory_file_system.h"

namespace mirquet::testing {

struct TestSession {
    TestSession();

    WorkState state;
    MemoryFileSystem fileSystem;
    TextFiles files{fileSystem};
    FakeUserInterface ui;
    std::unique_ptr<Collator> collator;
    Session session{{state, files, ui, *collator}, ui};

    // Reads the text into the line store, as a command reads its input file.
    void loadLines(std::string_view text, const std::string& path = "in.ini");

    // Runs the command's conversion on the input bytes, with Yes to the question about a file
    // without the INI header, and returns the output bytes (empty when it stopped).
    std::string convert(Command command, std::string_view input);
};

// Lines joined with CR LF after each, the way the program writes them.
std::string CrLf(std::initializer_list<std::string_view> lines);

// The settings "key0=<value>" to "key<count - 1>=<value>", each ended by CR LF.
std::string ManySettings(int count, std::string_view value);

// The folder of the real users' files, or empty when it is not at hand.
std::string CorpusFolder();

}  // namespace mirquet::testing
