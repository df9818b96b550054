// The benchmarks' measure of memory: the process's peak resident size.
#pragma once

#include <sys/resource.h>

namespace mirquet::bench {

// The peak resident size of the process so far, in megabytes.
inline double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace mirquet::bench
