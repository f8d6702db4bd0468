// How Zelto.vst3 filters small steady sines, as a host hears them: the level and phase of each
// output tone against the filter's analogue prototype, for both slopes, several cutoffs, the
// low-, band- and high-pass blend, the resonance and the gain controls.

#include "FilterReference.h"
#include "HostedPositions.h"
#include "HostedZelto.h"
#include "ToneAnalysis.h"

#include <array>

namespace
{
// -30 dBFS: the soft clippers stay linear (a few thousandths of a dB of compression at most).
constexpr double toneLevel = 0.0316;

// The parameters glide over 20 ms time constants; a quarter second leaves them 12 constants on.
constexpr int glideSamples = 12000;
// The filter's own ring-out is far shorter.
constexpr int settleSamples = 2400;
// 0.2 s: whole cycles of every probe frequency.
constexpr int measureSamples = 9600;

// A cutoff 10 % off moves the level at the cutoff by 0.75 dB and its phase by about 5 degrees.
// The glides, in single precision, settle a few hundredths of a percent short of their target,
// which costs about 0.01 dB above the cutoff.
constexpr double levelToleranceDb = 0.1;
constexpr double phaseToleranceDegrees = 1.0;

// Responses further down than this are left out: single-precision filter states do not
// resolve them reliably against a -30 dBFS tone.
constexpr double measurableFloorDb = -120.0;

const double probeFrequencies[] { 50, 200, 500, 1000, 2000, 4000, 8000, 16000 };

struct ResponseCase
{
    const char* name;
    FilterReference::VoiceSettings voice; // cutoff, resonance, mix, 24 dB/oct, drive, output
};

void PrintTo (const ResponseCase& c, std::ostream* os) { *os << c.name; }

// The 0.707 default resonance reads 0.71, the nearest step of its 0.01 grid. Each case runs on
// a fresh instance, and only what differs from the defaults is sent.
const ResponseCase responseCases[] {
    { "Defaults", { 1000.0, 0.71, 0.0, false, 0.0, 0.0 } },
    { "Lowpass24dbPerOctave", { 1000.0, 0.71, 0.0, true, 0.0, 0.0 } },
    { "Lowpass12dbPerOctaveAt4000Hz", { 4000.0, 0.71, 0.0, false, 0.0, 0.0 } },
    { "Lowpass24dbPerOctaveAt250Hz", { 250.0, 0.71, 0.0, true, 0.0, 0.0 } },
    { "Resonance2At4000Hz", { 4000.0, 2.0, 0.0, false, 0.0, 0.0 } },
    { "LowAndBandpassBlend", { 1000.0, 0.71, 0.25, false, 0.0, 0.0 } },
    { "Bandpass12dbPerOctave", { 1000.0, 0.71, 0.5, false, 0.0, 0.0 } },
    { "Bandpass24dbPerOctave", { 1000.0, 0.71, 0.5, true, 0.0, 0.0 } },
    { "Highpass12dbPerOctave", { 1000.0, 0.71, 1.0, false, 0.0, 0.0 } },
    { "Highpass24dbPerOctaveAt2000Hz", { 2000.0, 0.71, 1.0, true, 0.0, 0.0 } },
    { "DriveAndOutputTrim", { 1000.0, 0.71, 0.0, false, 6.0, -3.0 } },
};

class ZeltoFrequencyResponseTest : public HostedZeltoTest,
                                   public ::testing::WithParamInterface<ResponseCase>
{
protected:
    void applyVoiceSettings (const FilterReference::VoiceSettings& voice)
    {
        const FilterReference::VoiceSettings defaults;

        if (voice.cutoffHz != defaults.cutoffHz)
            Vst3Host::setNormalisedValue (parameter ("Cutoff"), HostedPositions::cutoff (voice.cutoffHz));

        if (voice.resonance != defaults.resonance)
            Vst3Host::setNormalisedValue (parameter ("Resonance"), HostedPositions::resonance (voice.resonance));

        if (voice.mix != defaults.mix)
            Vst3Host::setNormalisedValue (parameter ("Filter Mix"), HostedPositions::linear (voice.mix, 0.0, 1.0));

        if (voice.steep != defaults.steep)
            Vst3Host::setNormalisedValue (parameter ("Slope"), HostedPositions::choice (voice.steep ? 1 : 0, 2));

        if (voice.driveDb != defaults.driveDb)
            Vst3Host::setNormalisedValue (parameter ("Input Drive"), HostedPositions::linear (voice.driveDb, -20.0, 20.0));

        if (voice.outputDb != defaults.outputDb)
            Vst3Host::setNormalisedValue (parameter ("Output"), HostedPositions::linear (voice.outputDb, -20.0, 20.0));

        juce::AudioBuffer<float> silence (2, glideSamples);
        silence.clear();
        Vst3Host::processStereo (*instance, silence, blockSize);
    }

    // Output over input at one frequency, per channel. The right channel gets a quieter tone a
    // quarter cycle earlier, so crossed or shared channels show.
    std::array<std::complex<double>, 2> measureResponse (double frequency)
    {
        const auto numSamples = settleSamples + measureSamples;
        juce::AudioBuffer<float> input (2, numSamples);

        for (int n = 0; n < numSamples; ++n)
        {
            const auto angle = juce::MathConstants<double>::twoPi * frequency * (double) n / sampleRate;
            input.setSample (0, n, (float) (toneLevel * std::sin (angle)));
            input.setSample (1, n, (float) (0.5 * toneLevel * std::cos (angle)));
        }

        const auto output = Vst3Host::processStereo (*instance, input, blockSize);

        std::array<std::complex<double>, 2> responses;

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto in = ToneAnalysis::component (input.getReadPointer (channel, settleSamples), measureSamples, frequency, sampleRate);
            const auto out = ToneAnalysis::component (output.getReadPointer (channel, settleSamples), measureSamples, frequency, sampleRate);
            responses[(size_t) channel] = out / in;
        }

        return responses;
    }
};
} // namespace

TEST_P (ZeltoFrequencyResponseTest, LevelAndPhaseFollowTheFilterPrototype)
{
    const auto& voice = GetParam().voice;
    applyVoiceSettings (voice);

    for (const auto frequency : probeFrequencies)
    {
        // No oversampling by default: the voice runs at the host rate.
        const auto expected = FilterReference::response (voice, frequency, sampleRate);

        if (ToneAnalysis::decibels (expected) < measurableFloorDb)
            continue;

        const auto measured = measureResponse (frequency);

        for (int channel = 0; channel < 2; ++channel)
        {
            SCOPED_TRACE (juce::String (frequency) + " Hz, channel " + juce::String (channel));
            const auto& response = measured[(size_t) channel];

            EXPECT_NEAR (ToneAnalysis::decibels (response), ToneAnalysis::decibels (expected), levelToleranceDb);
            EXPECT_NEAR (ToneAnalysis::degrees (response / expected), 0.0, phaseToleranceDegrees)
                << "measured " << ToneAnalysis::degrees (response) << " degrees, expected "
                << ToneAnalysis::degrees (expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Settings,
                          ZeltoFrequencyResponseTest,
                          ::testing::ValuesIn (responseCases),
                          [] (const ::testing::TestParamInfo<ResponseCase>& testCase)
                          { return std::string (testCase.param.name); });

TEST (ZeltoFilterReference, AgreesWithTheHandFiguresAtQ0707)
{
    // Low frequencies: 12 dB/oct is -6 + 6 dB less 3 dB x 0.0707 of compensation, 24 dB/oct is
    // -3 + 6 dB less 6 dB x 0.0707. At the cutoff each stage adds 20 log10 (0.707).
    FilterReference::VoiceSettings voice;
    voice.resonance = 0.707;
    EXPECT_NEAR (ToneAnalysis::decibels (FilterReference::response (voice, 1.0, 48000.0)), -0.21, 0.01);
    EXPECT_NEAR (ToneAnalysis::decibels (FilterReference::response (voice, 1000.0, 48000.0)), -0.21 - 3.01, 0.01);

    voice.steep = true;
    EXPECT_NEAR (ToneAnalysis::decibels (FilterReference::response (voice, 1.0, 48000.0)), 2.58, 0.01);
    EXPECT_NEAR (ToneAnalysis::decibels (FilterReference::response (voice, 1000.0, 48000.0)), 2.58 - 6.02, 0.01);
}
