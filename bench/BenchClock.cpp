#include "BenchClock.h"

#include <ctime>

namespace BenchClock
{
double threadCpuSeconds() noexcept
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1e-9 * (double) now.tv_nsec;
}

void setAudioCounters (benchmark::State& state, double cpuSeconds, double audioSeconds)
{
    // Plain values rather than the library's rate counters, so that they read as numbers and their medians
    // over repetitions are what the README quotes.
    state.counters["cpu%"] = 100.0 * cpuSeconds / audioSeconds;
    state.counters["rtf"] = audioSeconds / cpuSeconds;
}
} // namespace BenchClock
