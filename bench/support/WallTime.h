// Time as the user waits it, for work spread over threads, where the
// process's CPU time adds up what runs side by side.
#pragma once

#include <chrono>

namespace fb::bench {

inline double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace fb::bench
