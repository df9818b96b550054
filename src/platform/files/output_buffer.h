// Collects an output's many small writes into large blocks for its file, and remembers a
// failure, so that a file receives few writes and a failed one is reported once, at commit.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace mirquet {

class OutputBuffer {
  public:
    // sink writes a block whole; false when it could not.
    explicit OutputBuffer(std::function<bool(std::string_view)> sink) : sink_(std::move(sink)) {}

    // Adds the bytes; after a failure, nothing more is written.
    void write(std::string_view bytes) {
        if (failed_) {
            return;
        }
        if (pending_.size() + bytes.size() <= kBlockSize) {
            pending_ += bytes;
            return;
        }
        failed_ = !sink_(pending_) || !sink_(bytes);
        pending_.clear();
    }

    // Writes what is pending. False when this or any earlier write failed.
    bool flush() {
        failed_ = failed_ || !sink_(pending_);
        pending_.clear();
        return !failed_;
    }

  private:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    std::function<bool(std::string_view)> sink_;
    std::string pending_;
    bool failed_ = false;
};

}  // namespace mirquet
