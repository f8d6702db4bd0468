#pragma once

#include "support/ProcessorHelpers.h"

#include <functional>
#include <vector>

// Feeds whole signals through a processor block by block, as a host would, and collects the
// main output. Input channels follow the processor's bus layout: main input first, then the
// side-chain (absent channels are silent).
struct Signals
{
    std::vector<float> left, right, sidechainLeft, sidechainRight;
};

struct Rendered
{
    std::vector<float> left, right;
};

class ProcessorRenderer
{
public:
    explicit ProcessorRenderer (ZeltoAudioProcessor& p, int blockSizeToUse = 256)
        : processor (p)
        , blockSize (blockSizeToUse)
    {
    }

    // Called before each block with the index of its first sample.
    std::function<void (int firstSample)> beforeBlock;
    // Chooses, per block, whether the host runs the bypassed path instead.
    std::function<bool (int firstSample)> bypassBlock;

    Rendered render (const Signals& in)
    {
        const auto total = (int) in.left.size();
        const auto numInputs = processor.getTotalNumInputChannels();
        const auto numChannels = juce::jmax (numInputs, processor.getTotalNumOutputChannels());
        const auto sidechainChannels = numInputs - processor.getMainBusNumInputChannels();

        Rendered out { std::vector<float> ((size_t) total), std::vector<float> ((size_t) total) };
        juce::AudioBuffer<float> buffer (numChannels, blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start < total; start += blockSize)
        {
            const auto length = juce::jmin (blockSize, total - start);
            buffer.setSize (numChannels, length, false, false, true);
            buffer.clear();

            copyIn (buffer, 0, in.left, start, length);
            copyIn (buffer, 1, in.right, start, length);
            if (sidechainChannels >= 1)
                copyIn (buffer, 2, in.sidechainLeft, start, length);
            if (sidechainChannels >= 2)
                copyIn (buffer, 3, in.sidechainRight, start, length);

            if (beforeBlock)
                beforeBlock (start);

            if (bypassBlock && bypassBlock (start))
                processor.processBlockBypassed (buffer, midi);
            else
                processor.processBlock (buffer, midi);

            std::copy_n (buffer.getReadPointer (0), length, out.left.begin() + start);
            std::copy_n (buffer.getReadPointer (1), length, out.right.begin() + start);
        }

        return out;
    }

private:
    static void copyIn (juce::AudioBuffer<float>& buffer, int channel, const std::vector<float>& source, int start, int length)
    {
        if ((int) source.size() >= start + length)
            buffer.copyFrom (channel, 0, source.data() + start, length);
    }

    ZeltoAudioProcessor& processor;
    int blockSize;
};
