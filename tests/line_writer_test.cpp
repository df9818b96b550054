#include "document/line_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/memory_file_system.h"

namespace mirquet {
namespace {

// The bytes of the lines written one by one by the file, and through the writer.
struct Written {
    std::string byFile;
    std::string byWriter;
};

Written WriteBoth(const std::vector<std::string>& lines, FileForm form) {
    testing::MemoryFileSystem fileSystem;
    TextFiles files(fileSystem);
    files.openInMemory(1);
    files.setForm(1, form);
    files.openInMemory(2);
    files.setForm(2, form);
    LineWriter out(files, 2);
    for (const std::string& line : lines) {
        files.writeLine(1, line);
        out.append(line.substr(0, line.size() / 2));
        out.append(line.substr(line.size() / 2));
        out.endLine();
    }
    out.flush();
    return {files.takeOutput(1), files.takeOutput(2)};
}

TEST(LineWriter, WritesTheSameBytesAsTheFileLineByLineInEveryForm) {
    // Enough lines to be handed over several times, one longer than the writer's buffer, empty
    // lines and a line beyond ASCII.
    std::vector<std::string> lines = {"", "[DirMenu]", "menu1=caf\xc3\xa9", std::string(40000, 'x'),
                                      ""};
    for (int n = 0; n < 3000; ++n) {
        lines.push_back("key" + std::to_string(n) + "=value " + std::to_string(n));
    }
    for (const FileForm form :
         {FileForm{Encoding::Plain, LineEnd::CrLf}, FileForm{Encoding::Utf8Bom, LineEnd::Lf},
          FileForm{Encoding::Utf16Le, LineEnd::CrLf}}) {
        const Written written = WriteBoth(lines, form);
        EXPECT_EQ(written.byWriter, written.byFile);
    }
}

TEST(LineWriter, WritesNothingWithoutLinesAndAnEmptyLineAsItsLineEnd) {
    EXPECT_EQ(WriteBoth({}, FileForm{}).byWriter, "");
    EXPECT_EQ(WriteBoth({""}, FileForm{}).byWriter, "\r\n");
}

}  // namespace
}  // namespace mirquet
