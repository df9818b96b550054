// What the fuzzers run, one entry per target, shared by the libFuzzer programs and the test
// that replays every input that once failed. Each entry must end normally for any bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mirquet::fuzz {

// The first byte chooses the file's form (8-bit, UTF-8 with its mark, UTF-16 LE with its mark);
// the rest are the file's bytes after the mark.
void FormatFile(const std::uint8_t* data, std::size_t size);
void RestoreFile(const std::uint8_t* data, std::size_t size);

// The file check of an input and of an existing output, the second byte choosing the answers.
void CheckFile(const std::uint8_t* data, std::size_t size);

}  // namespace mirquet::fuzz
