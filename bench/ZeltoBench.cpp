// CPU cost of the filter path per second of stereo 48 kHz audio, in 512-sample blocks, against a floor: the same
// oversampling around JUCE's linear TPT state-variable filter.
//
// Counters: "cpu%" is the CPU time per second of audio in percent of one core, "rtf" the real-time factor (seconds of
// audio per CPU second), "xFloor" the CPU time relative to the floor chain of the same factor and slope, "xNormal"
// the denormal case relative to the same settings with normal input.

#include "AutomationBench.h"
#include "BenchClock.h"
#include "BenchSignal.h"
#include "FloorChain.h"
#include "ProcessorRig.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <map>
#include <string>

namespace
{
constexpr double blockSeconds = BenchSignal::blockSize / BenchSignal::sampleRate;
constexpr int oversamplingFactors[] = { 1, 2, 4 };

const InputSignal& normalInput()
{
    static const auto signal = InputSignal::noise (0.25f);
    return signal;
}

const InputSignal& loudInput()
{
    static const auto signal = InputSignal::noise (1.0f);
    return signal;
}

// Every sample below FLT_MIN: each one is a denormal (or zero).
const InputSignal& denormalInput()
{
    static const auto signal = InputSignal::noise (1e-39f);
    return signal;
}

/** CPU seconds per block of each reference case, summed over all of its runs in this process. */
class ReferenceTimes
{
public:
    void add (const std::string& key, double cpuSeconds, double blocks)
    {
        auto& entry = entries[key];
        entry.cpuSeconds += cpuSeconds;
        entry.blocks += blocks;
    }

    bool has (const std::string& key) const { return entries.count (key) > 0; }

    double perBlock (const std::string& key) const
    {
        const auto& entry = entries.at (key);
        return entry.cpuSeconds / entry.blocks;
    }

private:
    struct Entry
    {
        double cpuSeconds = 0.0, blocks = 0.0;
    };

    std::map<std::string, Entry> entries;
};

ReferenceTimes& referenceTimes()
{
    static ReferenceTimes times;
    return times;
}

std::string floorKey (int oversamplerIndex, int slopeDb)
{
    return "floor/" + std::to_string (oversamplerIndex) + "/" + std::to_string (slopeDb);
}

/** Runs a floor chain outside any benchmark, for a case whose floor was filtered out of this run. */
void measureFloorOnDemand (int oversamplerIndex, int slopeDb)
{
    FloorChain chain (oversamplerIndex, slopeDb);
    juce::AudioBuffer<float> buffer (4, BenchSignal::blockSize);
    constexpr int blocks = 2000;

    for (int i = 0; i < 100; ++i)
    {
        copyBlockInto (buffer, normalInput(), i);
        chain.process (buffer);
    }

    const auto start = BenchClock::threadCpuSeconds();

    for (int i = 0; i < blocks; ++i)
    {
        copyBlockInto (buffer, normalInput(), i);
        chain.process (buffer);
    }

    referenceTimes().add (floorKey (oversamplerIndex, slopeDb), BenchClock::threadCpuSeconds() - start, blocks);
}

void benchFloor (benchmark::State& state, int oversamplerIndex, int slopeDb)
{
    FloorChain chain (oversamplerIndex, slopeDb);
    juce::AudioBuffer<float> buffer (4, BenchSignal::blockSize);
    int block = 0;

    for (int i = 0; i < 100; ++i)
    {
        copyBlockInto (buffer, normalInput(), block++);
        chain.process (buffer);
    }

    const auto start = BenchClock::threadCpuSeconds();

    for (auto _ : state)
    {
        copyBlockInto (buffer, normalInput(), block++);
        chain.process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const auto cpuSeconds = BenchClock::threadCpuSeconds() - start;
    referenceTimes().add (floorKey (oversamplerIndex, slopeDb), cpuSeconds, (double) state.iterations());
    BenchClock::setAudioCounters (state, cpuSeconds, blockSeconds * (double) state.iterations());
}

void benchVoice (benchmark::State& state, VoiceSettings settings)
{
    ProcessorRig rig (settings);
    rig.settle (normalInput());

    const auto start = BenchClock::threadCpuSeconds();

    for (auto _ : state)
        rig.processNextBlock (normalInput());

    const auto cpuSeconds = BenchClock::threadCpuSeconds() - start;
    BenchClock::setAudioCounters (state, cpuSeconds, blockSeconds * (double) state.iterations());

    const auto key = floorKey (settings.oversamplerIndex, settings.slopeDb);

    if (! referenceTimes().has (key))
        measureFloorOnDemand (settings.oversamplerIndex, settings.slopeDb);

    state.counters["xFloor"] = cpuSeconds / (double) state.iterations() / referenceTimes().perBlock (key);
}

// The target settings: 4x, 24 dB, non-linearity 0.5, the LFO sweeping the cutoff.
const VoiceSettings denormalCaseSettings { 2, 24, 0.5f, true };
constexpr int blocksBetweenBursts = 94; // about a second
constexpr int burstBlocks = 10;

/** Loud bursts (untimed) each followed by about a second of the timed input, so the states decay through the
    denormal range while being timed. Returns the CPU seconds of the timed blocks. */
double runAfterLoudBursts (benchmark::State& state, ProcessorRig& rig, const InputSignal& timedInput)
{
    double cpuSeconds = 0.0;
    auto segmentStart = BenchClock::threadCpuSeconds();
    int sinceBurst = 0;

    for (auto _ : state)
    {
        if (sinceBurst++ == blocksBetweenBursts)
        {
            cpuSeconds += BenchClock::threadCpuSeconds() - segmentStart;
            state.PauseTiming();

            for (int i = 0; i < burstBlocks; ++i)
                rig.processNextBlock (loudInput());

            sinceBurst = 0;
            state.ResumeTiming();
            segmentStart = BenchClock::threadCpuSeconds();
        }

        rig.processNextBlock (timedInput);
    }

    return cpuSeconds + BenchClock::threadCpuSeconds() - segmentStart;
}

void benchAfterLoud (benchmark::State& state, bool denormalLevel)
{
    ProcessorRig rig (denormalCaseSettings);
    rig.settle (normalInput());

    for (int i = 0; i < burstBlocks; ++i)
        rig.processNextBlock (loudInput());

    const auto cpuSeconds = runAfterLoudBursts (state, rig, denormalLevel ? denormalInput() : normalInput());
    BenchClock::setAudioCounters (state, cpuSeconds, blockSeconds * (double) state.iterations());

    auto& times = referenceTimes();

    if (! denormalLevel)
    {
        times.add ("normal-after-loud", cpuSeconds, (double) state.iterations());
        return;
    }

    if (times.has ("normal-after-loud"))
        state.counters["xNormal"] = cpuSeconds / (double) state.iterations() / times.perBlock ("normal-after-loud");
}

std::string voiceName (const VoiceSettings& s)
{
    return "Voice/" + std::to_string (oversamplingFactors[s.oversamplerIndex]) + "x/" + std::to_string (s.slopeDb)
           + "dB/nl:" + juce::String (s.nonlinearity, 1).toStdString() + (s.lfo ? "/lfo" : "/steady");
}

void registerBenchmarks()
{
    for (int os = 0; os < 3; ++os)
        for (int slope : { 12, 24 })
            benchmark::RegisterBenchmark (("Floor/" + std::to_string (oversamplingFactors[os]) + "x/" + std::to_string (slope) + "dB").c_str(),
                                          benchFloor,
                                          os,
                                          slope);

    for (int os = 0; os < 3; ++os)
        for (int slope : { 12, 24 })
            for (float nl : { 0.0f, 0.5f, 1.0f })
                for (bool lfo : { false, true })
                {
                    const VoiceSettings settings { os, slope, nl, lfo };
                    benchmark::RegisterBenchmark (voiceName (settings).c_str(), benchVoice, settings);
                }

    benchmark::RegisterBenchmark ("AfterLoud/normal-input", benchAfterLoud, false);
    benchmark::RegisterBenchmark ("AfterLoud/denormal-input", benchAfterLoud, true);
}
} // namespace

int main (int argc, char** argv)
{
    // The parameter tree starts a timer, which needs JUCE's message machinery.
    juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    registerBenchmarks();
    registerAutomationBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
