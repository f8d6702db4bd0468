// The delay a host compensates for must be the delay Zelto.vst3 really puts on the signal, at
// every oversampling factor: through the filter, through the dry path and while bypassed.

#include "FilterReference.h"
#include "HostedPositions.h"
#include "HostedZelto.h"
#include "ToneAnalysis.h"
#include "support/AudioHelpers.h"

namespace
{
struct FactorCase
{
    const char* factor;
    int index;
    int factorValue;
    int latencySamples;
};

const FactorCase factorCases[] {
    { "1x", 0, 1, 0 },
    { "2x", 1, 2, 4 },
    { "4x", 2, 4, 6 },
};

// Low enough that the oversamplers' phase is their compensated latency; the wide-open low-pass
// still shifts it by a fraction of a sample, which the filter prototype accounts for.
constexpr double probeFrequency = 100.0;
constexpr double toneLevel = 0.1;
constexpr int glideSamples = 12000;
constexpr int settleSamples = 4800;
constexpr int measureSamples = 9600; // whole cycles
constexpr double delayToleranceSamples = 0.05;
constexpr double levelToleranceDb = 0.1;

constexpr int noiseSamples = 8 * 512;

class ZeltoSignalDelayTest : public HostedZeltoTest
{
protected:
    // Selects the factor as host automation would, and checks that the host takes up the new
    // latency.
    void selectOversampling (const FactorCase& factorCase)
    {
        Vst3Host::setNormalisedValue (parameter ("Oversampling"), HostedPositions::choice (factorCase.index, 3));
        Vst3Host::processNoiseBlock (*instance, blockSize);
        Vst3Host::pumpMessagesUntil ([&]
                                     { return instance->getLatencySamples() == factorCase.latencySamples; },
                                     Vst3Host::conditionTimeoutMs);
        ASSERT_EQ (instance->getLatencySamples(), factorCase.latencySamples);
    }

    // Runs noise through and returns the largest difference between the output and the input
    // delayed by the reported latency and scaled by gain.
    float deviationFromDelayedNoise (float gain)
    {
        const auto input = stereoNoise();
        const auto output = Vst3Host::processStereo (*instance, input, blockSize);
        return largestDeviation (output, input, instance->getLatencySamples(), gain);
    }

    static juce::AudioBuffer<float> stereoNoise()
    {
        juce::AudioBuffer<float> noise (2, noiseSamples);

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto samples = AudioHelpers::noise (noiseSamples, 0.1f, 100 + channel);
            noise.copyFrom (channel, 0, samples.data(), noiseSamples);
        }

        return noise;
    }

    // The largest difference between the output and the input delayed and scaled, from the
    // first sample that has a delayed input sample.
    static float largestDeviation (const juce::AudioBuffer<float>& output,
                                   const juce::AudioBuffer<float>& input,
                                   int delay,
                                   float gain)
    {
        auto largest = 0.0f;

        for (int channel = 0; channel < 2; ++channel)
            for (int n = delay; n < input.getNumSamples(); ++n)
                largest = juce::jmax (largest, std::abs (output.getSample (channel, n) - gain * input.getSample (channel, n - delay)));

        return largest;
    }
};
} // namespace

TEST_F (ZeltoSignalDelayTest, FilteredSignalIsDelayedByTheReportedLatency)
{
    // Wide open, so the low-pass barely touches the probe.
    const FilterReference::VoiceSettings voice { 20000.0, 0.71, 0.0, false, 0.0, 0.0 };
    Vst3Host::setNormalisedValue (parameter ("Cutoff"), HostedPositions::cutoff (voice.cutoffHz));

    for (const auto& factorCase : factorCases)
    {
        SCOPED_TRACE (factorCase.factor);
        ASSERT_NO_FATAL_FAILURE (selectOversampling (factorCase));

        juce::AudioBuffer<float> silence (2, glideSamples);
        silence.clear();
        Vst3Host::processStereo (*instance, silence, blockSize);

        const auto numSamples = settleSamples + measureSamples;
        juce::AudioBuffer<float> input (2, numSamples);

        for (int n = 0; n < numSamples; ++n)
        {
            const auto angle = juce::MathConstants<double>::twoPi * probeFrequency * (double) n / sampleRate;
            input.setSample (0, n, (float) (toneLevel * std::sin (angle)));
            input.setSample (1, n, (float) (toneLevel * std::cos (angle)));
        }

        const auto output = Vst3Host::processStereo (*instance, input, blockSize);

        // The voice runs at the oversampled rate.
        const auto voiceResponse = FilterReference::response (voice, probeFrequency, sampleRate * factorCase.factorValue);
        const auto radiansPerSample = juce::MathConstants<double>::twoPi * probeFrequency / sampleRate;

        for (int channel = 0; channel < 2; ++channel)
        {
            SCOPED_TRACE ("channel " + juce::String (channel));
            const auto in = ToneAnalysis::component (input.getReadPointer (channel, settleSamples), measureSamples, probeFrequency, sampleRate);
            const auto out = ToneAnalysis::component (output.getReadPointer (channel, settleSamples), measureSamples, probeFrequency, sampleRate);

            const auto beyondTheVoice = (out / in) / voiceResponse;
            const auto delaySamples = -std::arg (beyondTheVoice) / radiansPerSample;

            EXPECT_NEAR (delaySamples, instance->getLatencySamples(), delayToleranceSamples)
                << "the voice alone delays by " << -std::arg (voiceResponse) / radiansPerSample << " samples";
            EXPECT_NEAR (ToneAnalysis::decibels (out / in), ToneAnalysis::decibels (voiceResponse), levelToleranceDb);
        }
    }
}

TEST_F (ZeltoSignalDelayTest, FullyDryOutputIsTheInputDelayedByTheReportedLatencyTimesTheTrims)
{
    constexpr double outputDb = 6.0, driveDb = -2.0;
    Vst3Host::setNormalisedValue (parameter ("Dry/Wet"), 0.0f);
    Vst3Host::setNormalisedValue (parameter ("Output"), HostedPositions::linear (outputDb, -20.0, 20.0));
    Vst3Host::setNormalisedValue (parameter ("Input Drive"), HostedPositions::linear (driveDb, -20.0, 20.0));
    const auto gain = (float) std::pow (10.0, (outputDb + driveDb) / 20.0);

    for (const auto& factorCase : factorCases)
    {
        SCOPED_TRACE (factorCase.factor);
        ASSERT_NO_FATAL_FAILURE (selectOversampling (factorCase));

        // A few float roundings of a 0.16 peak.
        EXPECT_LT (deviationFromDelayedNoise (gain), 1.0e-6f);
    }
}

TEST_F (ZeltoSignalDelayTest, BypassedOutputIsTheInputDelayedByTheReportedLatency)
{
    // The host keeps compensating while the plug-in is bypassed, so the bypassed signal must
    // arrive exactly as late as the processed one.
    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    Vst3Host::setNormalisedValue (*bypass, 1.0f);

    for (const auto& factorCase : factorCases)
    {
        SCOPED_TRACE (factorCase.factor);
        ASSERT_NO_FATAL_FAILURE (selectOversampling (factorCase));

        EXPECT_EQ (deviationFromDelayedNoise (1.0f), 0.0f);
    }
}
