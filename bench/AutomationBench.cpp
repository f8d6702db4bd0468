// What the parameter listeners cost the audio thread: a host changes every parameter in every block of 32 samples, from
// a thread other than the message thread, with the editor closed and with one open (its listener and its seventeen
// attachments registered). Only the audio thread's CPU time is counted; "xClosed" is the open case's CPU time per
// block relative to the closed case's. Opening the editor reads and, when it closes, writes the settings file in HOME.

#include "AutomationBench.h"

#include "BenchClock.h"
#include "MessageThreadElsewhere.h"
#include "ProcessorRig.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int automationBlockSize = 32;
constexpr double automationBlockSeconds = automationBlockSize / BenchSignal::sampleRate;

/** Every parameter to a new value in every block: a choice moves on to its next entry, any other sweeps up and down
    its range in steps of 1/64. The parameters start at different points of their cycles. */
class Automation
{
public:
    explicit Automation (juce::AudioProcessor& processor)
        : parameters (processor.getParameters())
    {
    }

    void applyForBlock (int block)
    {
        for (int i = 0; i < parameters.size(); ++i)
            parameters[i]->setValueNotifyingHost (valueAt (*parameters[i], block + 11 * i));
    }

private:
    static float valueAt (const juce::AudioProcessorParameter& parameter, int step)
    {
        const auto steps = parameter.getNumSteps();

        if (parameter.isDiscrete() && steps > 1)
            return (float) (step % steps) / (float) (steps - 1);

        const auto phase = step % 128;
        return (float) (phase < 64 ? phase : 128 - phase) / 64.0f;
    }

    const juce::Array<juce::AudioProcessorParameter*>& parameters;
};

double& closedCpuSecondsPerBlock()
{
    static double seconds = 0.0;
    return seconds;
}

void benchAutomation (benchmark::State& state, bool editorOpen)
{
    static const auto input = InputSignal::noise (0.25f);

    ZeltoAudioProcessor processor;
    processor.prepareToPlay (BenchSignal::sampleRate, automationBlockSize);
    juce::AudioBuffer<float> buffer (4, automationBlockSize);
    juce::MidiBuffer midi;
    Automation automation (processor);
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool opened = false;
    double cpuSeconds = 0.0;

    {
        const MessageThreadElsewhere messageThread (
            [&]
            {
            if (editorOpen)
                editor.reset (processor.createEditorIfNeeded());

            opened = editor != nullptr;
            },
            [&]
            {
            if (editor != nullptr)
                processor.editorBeingDeleted (editor.get());

            editor.reset();
        });

        int block = 0;
        const auto processNextBlock = [&]
        {
            copyBlockInto (buffer, input, block);
            automation.applyForBlock (block++);
            processor.processBlock (buffer, midi);
        };

        for (int i = 0; i < 256; ++i)
            processNextBlock();

        const auto start = BenchClock::threadCpuSeconds();

        for (auto _ : state)
            processNextBlock();

        cpuSeconds = BenchClock::threadCpuSeconds() - start;
    }

    if (editorOpen && ! opened)
    {
        state.SkipWithError ("the processor made no editor");
        return;
    }

    const auto iterations = (double) state.iterations();
    BenchClock::setAudioCounters (state, cpuSeconds, automationBlockSeconds * iterations);

    if (! editorOpen)
        closedCpuSecondsPerBlock() = cpuSeconds / iterations;
    else if (closedCpuSecondsPerBlock() > 0.0)
        state.counters["xClosed"] = cpuSeconds / iterations / closedCpuSecondsPerBlock();
}
} // namespace

void registerAutomationBenchmarks()
{
    benchmark::RegisterBenchmark ("Automation/32/editor:closed", benchAutomation, false);
    benchmark::RegisterBenchmark ("Automation/32/editor:open", benchAutomation, true);
}
