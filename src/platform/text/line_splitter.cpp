#include "platform/text/line_splitter.h"

#include <array>

namespace mirquet {

std::size_t LineEndCount(std::string_view text, LineEnd lineEnd) {
    const char end = LineEndByte(lineEnd);
    // Counted in byte-sized lanes, a block at a time, so that the compiler vectorizes the loop;
    // a block of 255 rounds cannot overflow a lane.
    constexpr std::size_t kLanes = 16;
    constexpr std::size_t kBlock = 255 * kLanes;
    std::size_t count = 0;
    while (!text.empty()) {
        const std::string_view block = text.substr(0, kBlock);
        std::array<unsigned char, kLanes> lanes{};
        std::size_t i = 0;
        for (; i + kLanes <= block.size(); i += kLanes) {
            for (std::size_t k = 0; k < kLanes; ++k) {
                lanes[k] = static_cast<unsigned char>(lanes[k] + (block[i + k] == end ? 1 : 0));
            }
        }
        for (const unsigned char lane : lanes) {
            count += lane;
        }
        for (; i < block.size(); ++i) {
            count += block[i] == end ? 1U : 0U;
        }
        text.remove_prefix(block.size());
    }
    return count;
}

}  // namespace mirquet
