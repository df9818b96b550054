// What the fuzzers run, one entry per target, shared by the libFuzzer programs and the test
// that replays every input that once failed. Each entry must end normally for any bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mirquet::fuzz {

// The first byte chooses the file's form (8-bit, UTF-8 with its mark, UTF-16 LE with its mark);
// the rest are the file's bytes after the mark. A file that formats is restored again; one that
// the format refuses goes through the diff filter, which shows it as it is.
void FormatFile(const std::uint8_t* data, std::size_t size);
void RestoreFile(const std::uint8_t* data, std::size_t size);

// The file check of an input and of an existing output, the second byte choosing the answers.
void CheckFile(const std::uint8_t* data, std::size_t size);

// The three-way merge of base, ours and theirs: the bytes after the first, split at each
// kMergeSeparator (missing parts are empty, further ones belong to theirs); the first byte
// chooses the options. Both the merge by meaning and the line merge must end normally, and
// neither may mark a conflict where two of the three versions are equal; the line merge must
// then give the version that changed, byte for byte.
inline constexpr std::string_view kMergeSeparator = "\n~~~~\n";
void MergeFiles(const std::uint8_t* data, std::size_t size);

}  // namespace mirquet::fuzz
