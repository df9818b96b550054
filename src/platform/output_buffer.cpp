/*
 * Makes a name for a temporary file from a fixed prefix, twelve random base-36 digits and a fixed
 * ending.
 */
#include "platform/output_buffer.h"

#include <random>

namespace mirquet {

std::string TemporaryName() {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::string name = ".mirquet-";
    for (int i = 0; i < 12; ++i) {
        name += kDigits[random() % 36];
    }
    return name + ".tmp";
}

}  // namespace mirquet
