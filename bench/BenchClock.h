#pragma once

#include <benchmark/benchmark.h>

namespace BenchClock
{
/** CPU time of the calling thread, the clock Google Benchmark reports as CPU time. */
double threadCpuSeconds() noexcept;

/** Sets "cpu%" (CPU time per second of audio, in percent of one core) and "rtf" (the real-time factor) from the
    CPU time that the timed part of a run took. */
void setAudioCounters (benchmark::State& state, double cpuSeconds, double audioSeconds);
} // namespace BenchClock
