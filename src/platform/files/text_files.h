// Text files by number, the way every command reaches its files: opened for reading or
// writing under the numbers 1, 2, 3 and 5, read by character or by line, written by line.
// Lines are read and written by the file's line ends (file_forms.h): in a CR LF file a line
// ends at CR or at CR LF, and an LF that does not follow a CR stays in the line; in an LF file
// every LF ends a line. An input is read whole when it is opened and decoded from its form; an
// output is written in the form set for it and takes the place of its target only when
// committed, so that a command that stops early never leaves a half-written file behind. What a
// path held when it was checked (the file read, or none) is remembered, and an output for the
// path is refused when another file stands there when the output is made, so that the file that
// was checked is the file that is replaced.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/text/file_forms.h"

namespace mirquet {

class TextFiles {
  public:
    explicit TextFiles(FileSystem& fileSystem) : fileSystem_(fileSystem) {}

    // True when an ordinary file is at the path; a folder counts as none. When there is none, an
    // output for the path must not find one either.
    bool exists(const std::string& path);

    // The size in bytes of the ordinary file at the path, or nothing when there is none.
    std::optional<std::uint64_t> size(const std::string& path) const {
        return fileSystem_.size(path);
    }

    // Opens the file for reading at its beginning; false when it cannot be read or is larger
    // than the limit (kFileSizeLimit). Lines are read by the file's own line ends, or by those
    // given. An output for the path must find this file.
    bool openForReading(int number, const std::string& path,
                        std::optional<LineEnd> lineEnd = std::nullopt);

    // Opens the file for writing; its lines replace the file when the output is committed.
    // False when the file cannot be written, when it is a file open here for reading, or when
    // another file stands at the path than the one last read or found missing there.
    bool openForWriting(int number, const std::string& path);

    // Why the last opening that failed did, as a report shows it for its "Reason:" detail: the
    // system's words for an input, such as "No such file or directory", or the program's own
    // refusal, such as "The file is larger than 64 MiB" or why an output may not replace its
    // file (file_system.h); empty when none was given.
    const std::string& failureReason() const { return reason_; }

    // Opens an output that is kept in memory, with room for about the size given;
    // takeOutput() gives its bytes.
    void openInMemory(int number, std::size_t expectedSize = 0);

    // Opens an output whose bytes go to the sink, a large block at a time, as they are written;
    // committing it hands over the rest. Bytes handed over cannot be taken back: a command
    // writes to it only once it can no longer stop. sink gives false when the bytes did not all
    // arrive; nothing more is written then, and the commit fails.
    void openToStream(int number, std::function<bool(std::string_view)> sink);

    // Closes the number; an output that was not committed is dropped and its target stays as
    // it was. Closing a number that is not open does nothing.
    void close(int number) { open_.erase(number); }

    // Puts the output in place of its target, then closes the number.
    CommitResult commit(int number);

    // Closes an output kept in memory and gives its bytes.
    std::string takeOutput(int number);

    bool isOpen(int number) const { return open_.contains(number); }
    bool atEnd(int number) const;

    // The next character (one byte; a whole code point of a UTF-16 file), or empty at the end.
    std::string readChar(int number);

    // The next line without its line end, or empty at the end.
    std::string readLine(int number);

    // Reads an input from its beginning again, as reopening it would without reading the file
    // anew. False when no input is open under the number.
    bool rewind(int number);

    // What is left to read of an input, taken whole without a copy where nothing was read yet;
    // afterwards the input is at its end.
    std::string takeRest(int number);

    // What is left to read of an input, left unread; empty for an output.
    std::string_view unreadText(int number) const;

    // The number of bytes left to read of an input (0 for an output).
    std::size_t unreadSize(int number) const;

    void writeLine(int number, std::string_view text);

    // The form of an open file. An output is written in plain 8-bit text with CR LF unless
    // another form is set before its first line.
    FileForm form(int number) const;
    void setForm(int number, FileForm form);

    // The path an open file was opened with.
    std::string path(int number) const;

    // True when the path names a file that is open here for reading.
    bool isOpenForReading(const std::string& path) const;

    FileSystem& fileSystem() { return fileSystem_; }

  private:
    struct OpenFile {
        std::string path;
        FileForm form;
        bool writing = false;
        std::string text;  // an input's decoded text, or an output kept in memory
        std::size_t position = 0;
        std::unique_ptr<OutputFile> output;  // an output to a file
        bool started = false;                // the byte order mark is written
    };

    OpenFile* find(int number);
    const OpenFile* find(int number) const;
    // Writes the byte order mark before the first bytes of an output.
    static void start(OpenFile& file);
    static void put(OpenFile& file, std::string_view bytes);

    // Why an output may not replace what stands at its path, given what was seen there.
    std::optional<std::string> refuseUnseen(const std::string& path, const OutputFile& output);

    FileSystem& fileSystem_;
    std::map<int, OpenFile> open_;
    // What each path held when it was last read or found missing: a file, or nothing.
    std::map<std::string, std::optional<FileIdentity>> seen_;
    std::string reason_;
};

}  // namespace mirquet
