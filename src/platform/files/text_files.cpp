/*
 * Keeps a table of open files by number, where an entry is an input with its decoded text and a
 * read position, or an output. Reading moves the position through the text; writing passes through
 * start, which puts the byte order mark once, and then put, which sends bytes to the entry's
 * OutputFile or, without one, gathers them in memory. An output ends with commit or takeOutput,
 * according to its kind, and both free the number. Apart from the table, seen_ links the checks
 * made by exists and openForReading to a later openForWriting on the same path.
 */
#include "platform/files/text_files.h"

#include <algorithm>

#include "platform/files/output_buffer.h"
#include "platform/text/line_splitter.h"

namespace mirquet {
namespace {

// An output that streams its bytes to a sink rather than to a file; it replaces none.
class StreamOutput : public OutputFile {
  public:
    explicit StreamOutput(std::function<bool(std::string_view)> sink) : buffer_(std::move(sink)) {}

    void write(std::string_view bytes) override { buffer_.write(bytes); }
    std::optional<FileIdentity> replaces() const override { return std::nullopt; }
    // The buffer may still hold bytes the sink has not had, so the flush decides whether the whole
    // output arrived.
    CommitResult commit() override {
        return {buffer_.flush() ? CommitOutcome::Done : CommitOutcome::Failed};
    }

  private:
    OutputBuffer buffer_;
};

}  // namespace

bool TextFiles::exists(const std::string& path) {
    const bool found = fileSystem_.isFile(path);
    if (!found) {
        // Only absence is noted here; a file that is found leaves an earlier entry for the path as
        // it was.
        seen_[path] = std::nullopt;
    }
    return found;
}

bool TextFiles::openForReading(int number, const std::string& path,
                               std::optional<LineEnd> lineEnd) {
    close(number);
    reason_.clear();
    auto content = fileSystem_.read(path);
    if (!content) {
        reason_ = fileSystem_.failureReason();
        return false;
    }
    // The limit applies to the bytes before decoding, and a file refused here is not noted in
    // seen_.
    if (content->bytes.size() > kFileSizeLimit) {
        reason_ = "The file is larger than 64 MiB";
        return false;
    }
    seen_[path] = content->identity;
    DecodedFile decoded = DecodeFile(std::move(content->bytes));
    OpenFile file;
    file.path = path;
    file.form = decoded.form;
    file.form.lineEnd = lineEnd.value_or(decoded.form.lineEnd);
    file.text = std::move(decoded.text);
    open_[number] = std::move(file);
    return true;
}

bool TextFiles::openForWriting(int number, const std::string& path) {
    // Closing first drops an input held under this same number, so it no longer counts as open for
    // reading in the check below.
    close(number);
    reason_.clear();
    if (isOpenForReading(path)) {
        return false;
    }
    NewOutput output = fileSystem_.create(path);
    if (!output.file) {
        reason_ = std::move(output.refusal);
        return false;
    }
    // The output is made before the check because it is the output that tells which file it would
    // replace; on refusal it is dropped uncommitted when this method returns.
    if (auto refusal = refuseUnseen(path, *output.file)) {
        reason_ = std::move(*refusal);
        return false;
    }
    OpenFile file;
    file.path = path;
    file.writing = true;
    file.output = std::move(output.file);
    open_[number] = std::move(file);
    return true;
}

void TextFiles::openInMemory(int number, std::size_t expectedSize) {
    close(number);
    // The entry's output stays null, which is how put, commit and takeOutput know an output kept
    // in memory.
    OpenFile& file = open_[number];
    file.writing = true;
    file.text.reserve(expectedSize);
}

void TextFiles::openToStream(int number, std::function<bool(std::string_view)> sink) {
    close(number);
    OpenFile& file = open_[number];
    file.writing = true;
    file.output = std::make_unique<StreamOutput>(std::move(sink));
}

std::size_t TextFiles::unreadSize(int number) const {
    const OpenFile* file = find(number);
    return file == nullptr || file->writing ? 0 : file->text.size() - file->position;
}

std::optional<std::string> TextFiles::refuseUnseen(const std::string& path,
                                                   const OutputFile& output) {
    // Extracting the entry spends it, so one check covers one opening. A path without an entry
    // passes; if none was seen and none is there, the two empty values match. File A seen and file
    // B there, or none, gives kReplacedSinceCheck; none seen and a file there gives
    // kAppearedSinceCheck.
    const auto seen = seen_.extract(path);
    if (seen.empty() || seen.mapped() == output.replaces()) {
        return std::nullopt;
    }
    return std::string(seen.mapped() ? kReplacedSinceCheck : kAppearedSinceCheck);
}

CommitResult TextFiles::commit(int number) {
    OpenFile* file = find(number);
    if (file == nullptr || !file->output) {
        return {};
    }
    // An output without a single line still gets its byte order mark here.
    start(*file);
    CommitResult committed = file->output->commit();
    close(number);
    return committed;
}

std::string TextFiles::takeOutput(int number) {
    OpenFile* file = find(number);
    if (file == nullptr || !file->writing || file->output) {
        return {};
    }
    start(*file);
    // The bytes are moved out before close erases the entry that owns them.
    std::string bytes = std::move(file->text);
    close(number);
    return bytes;
}

bool TextFiles::rewind(int number) {
    OpenFile* file = find(number);
    if (file == nullptr || file->writing) {
        return false;
    }
    file->position = 0;
    return true;
}

std::string TextFiles::takeRest(int number) {
    OpenFile* file = find(number);
    if (file == nullptr || file->writing) {
        return {};
    }
    std::string rest =
        file->position == 0 ? std::move(file->text) : file->text.substr(file->position);
    // A moved-from string has no guaranteed content, so it is cleared; with the position at 0 the
    // input is then at its end, and a later rewind finds nothing to read.
    file->text.clear();
    file->position = 0;
    return rest;
}

bool TextFiles::atEnd(int number) const {
    const OpenFile* file = find(number);
    return file == nullptr || file->writing || file->position >= file->text.size();
}

std::string TextFiles::readChar(int number) {
    if (atEnd(number)) {
        return {};
    }
    OpenFile& file = *find(number);
    const std::string_view rest = std::string_view(file.text).substr(file.position);
    const std::size_t length = CharacterLength(rest, file.form.encoding);
    file.position += length;
    return std::string(rest.substr(0, length));
}

std::string_view TextFiles::unreadText(int number) const {
    const OpenFile* file = find(number);
    if (file == nullptr || file->writing) {
        return {};
    }
    return std::string_view(file->text).substr(file->position);
}

std::string TextFiles::readLine(int number) {
    // An empty line also gives an empty string, so callers must ask atEnd to tell it from the end.
    if (atEnd(number)) {
        return {};
    }
    OpenFile& file = *find(number);
    const auto [view, taken] =
        NextLine(std::string_view(file.text).substr(file.position), file.form.lineEnd);
    std::string line(view);
    // The count taken includes the line end: for "ab\r\ncd" in a CR LF file the line is "ab" and
    // the position moves from 0 to 4.
    file.position += taken;
    return line;
}

void TextFiles::writeLine(int number, std::string_view text) {
    OpenFile* file = find(number);
    if (file == nullptr || !file->writing) {
        return;
    }
    start(*file);
    const std::string_view lineEnd = LineEndText(file->form.lineEnd);
    if (file->form.encoding == Encoding::Utf16Le) {
        put(*file, EncodeText(text, Encoding::Utf16Le));
        // The line end needs the same encoding as the text: CR LF becomes the four bytes 0D 00 0A
        // 00.
        put(*file, EncodeText(lineEnd, Encoding::Utf16Le));
    } else {
        put(*file, text);
        put(*file, lineEnd);
    }
}

FileForm TextFiles::form(int number) const {
    const OpenFile* file = find(number);
    return file == nullptr ? FileForm{} : file->form;
}

void TextFiles::setForm(int number, FileForm form) {
    // Once the mark is written the form is fixed, since a change would mix two forms in one
    // output.
    if (OpenFile* file = find(number); file != nullptr && !file->started) {
        file->form = form;
    }
}

std::string TextFiles::path(int number) const {
    const OpenFile* file = find(number);
    return file == nullptr ? std::string{} : file->path;
}

bool TextFiles::isOpenForReading(const std::string& path) const {
    for (const auto& [number, file] : open_) {
        // Equal spellings settle it at once; the file system is asked only when the paths differ.
        if (!file.writing && (file.path == path || fileSystem_.sameFile(file.path, path))) {
            return true;
        }
    }
    return false;
}

void TextFiles::start(OpenFile& file) {
    if (file.started) {
        return;
    }
    file.started = true;
    put(file, ByteOrderMark(file.form.encoding));
}

void TextFiles::put(OpenFile& file, std::string_view bytes) {
    if (file.output) {
        file.output->write(bytes);
    } else {
        file.text += bytes;
    }
}

TextFiles::OpenFile* TextFiles::find(int number) {
    const auto it = open_.find(number);
    // The pointer holds until this number is closed; a std::map leaves its other entries in place
    // when one is added or erased.
    return it == open_.end() ? nullptr : &it->second;
}

const TextFiles::OpenFile* TextFiles::find(int number) const {
    const auto it = open_.find(number);
    return it == open_.end() ? nullptr : &it->second;
}

}  // namespace mirquet
