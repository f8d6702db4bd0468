#pragma once

#include "BenchSignal.h"

#include "engine/ZeltoAudioProcessor.h"

#include <array>
#include <vector>

/** Four channels of input (main stereo, then side-chain stereo), a whole number of blocks long. */
struct InputSignal
{
    static InputSignal noise (float amplitude);

    std::array<std::vector<float>, 4> channels;
};

/** The settings a benchmark case varies; everything else stays at its default. */
struct VoiceSettings
{
    int oversamplerIndex = 0; // "OVERSAMPLING" choice: 1x, 2x, 4x
    int slopeDb = 12;
    float nonlinearity = 0.0f;
    bool lfo = false; // the LFO sweeping the cutoff by +-2.5 octaves at 1 Hz
};

/** The processor as a host drives it: parameters through the tree, prepared at 48 kHz / 512, stereo blocks with a
    stereo side-chain, processed in place. */
class ProcessorRig
{
public:
    explicit ProcessorRig (const VoiceSettings& settings);

    /** Sets a plain value (choice index, Hz, dB ...) the way a host's automation would. */
    void setPlain (const char* parameterId, float plainValue);

    /** Copies the next block of the signal into the host buffer and processes it. */
    void processNextBlock (const InputSignal& signal);

    /** Time for the glides to settle, so that a case measures the steady sound. */
    void settle (const InputSignal& signal, double seconds = 0.5);

private:
    ZeltoAudioProcessor processor;
    juce::AudioBuffer<float> buffer { 4, BenchSignal::blockSize };
    juce::MidiBuffer midi;
    int blockIndex = 0;
};

/** Copies block number blockIndex (cycling) of the signal into the buffer's four channels. */
void copyBlockInto (juce::AudioBuffer<float>& buffer, const InputSignal& signal, int blockIndex);
