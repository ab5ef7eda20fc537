// The process's CPU time, which the screen benchmarks measure in so that a
// machine busy with other work blurs their ratios less than wall time would.
#pragma once

#include <ctime>

namespace fb::bench {

inline double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace fb::bench
