/*
 * Builds the processor: a stereo main input and output plus a stereo sidechain, a parameter tree,
 * raw atomic pointers to each parameter for fast reads, and three oversamplers at 1x, 2x and 4x.
 * The constructor prepares the oversamplers once and listens to the oversampling parameter, whose
 * value maps to an oversampler index through oversamplerIndexFor. The latency of that oversampler
 * is rounded by roundedLatencyOf. The destructor unregisters the listener and cancels any queued
 * async update. The program and MIDI methods report a single unnamed program and no MIDI.
 */
#include "engine/ZeltoAudioProcessor.h"

#include "editor/window/ZeltoAudioProcessorEditor.h"
#include "engine/ParamIds.h"
#include "engine/PluginIdentity.h"

namespace
{
// numStages is JUCE's power-of-two factor: 1 stage gives 2x, 2 stages give 4x. Both use two
// channels, the polyphase IIR half-band filters, the highest quality setting and integer latency.
std::unique_ptr<juce::dsp::Oversampling<float>> makeOversampler (size_t numStages)
{
    using Oversampling = juce::dsp::Oversampling<float>;

    if (numStages == 0)
    {
        // The one-argument constructor adds a pass-through stage already.
        auto passThrough = std::make_unique<Oversampling> (2);
        passThrough->addDummyOversamplingStage();
        return passThrough;
    }

    return std::make_unique<Oversampling> (2, numStages, Oversampling::filterHalfBandPolyphaseIIR, true, true);
}
} // namespace

// All three buses start enabled. isBusesLayoutSupported decides what a host may change.
juce::AudioProcessor::BusesProperties ZeltoAudioProcessor::makeBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

ZeltoAudioProcessor::ZeltoAudioProcessor()
    : AudioProcessor (makeBuses())
    , parameters (*this, nullptr, "Parameters", createParameterLayout())
{
    // Each pointer is the parameter's own atomic value, read later without a lookup by ID. It
    // stays valid as long as parameters does.
    cached.cutoff = parameters.getRawParameterValue (ParamIds::cutoff);
    cached.resonance = parameters.getRawParameterValue (ParamIds::resonance);
    cached.mix = parameters.getRawParameterValue (ParamIds::mix);
    cached.drive = parameters.getRawParameterValue (ParamIds::drive);
    cached.output = parameters.getRawParameterValue (ParamIds::output);
    cached.slope = parameters.getRawParameterValue (ParamIds::slope);
    cached.nonlinearity = parameters.getRawParameterValue (ParamIds::nonlinearity);
    cached.lfoWaveform = parameters.getRawParameterValue (ParamIds::lfoWaveform);
    cached.lfoSpeed = parameters.getRawParameterValue (ParamIds::lfoSpeed);
    cached.lfoSync = parameters.getRawParameterValue (ParamIds::lfoSync);
    cached.lfoSpeedIdx = parameters.getRawParameterValue (ParamIds::lfoSpeedIdx);
    cached.lfoIntensity = parameters.getRawParameterValue (ParamIds::lfoIntensity);
    cached.lfoPhase = parameters.getRawParameterValue (ParamIds::lfoPhase);
    cached.envAttack = parameters.getRawParameterValue (ParamIds::envAttack);
    cached.envRelease = parameters.getRawParameterValue (ParamIds::envRelease);
    cached.envSensitivity = parameters.getRawParameterValue (ParamIds::envSensitivity);
    cached.envIntensity = parameters.getRawParameterValue (ParamIds::envIntensity);
    cached.oversampling = parameters.getRawParameterValue (ParamIds::oversampling);
    cached.dryWet = parameters.getRawParameterValue (ParamIds::dryWet);
    cached.scSource = parameters.getRawParameterValue (ParamIds::scSource);
    defaults = ParameterDefaults::fromParameterTable();

    // Indexes 0, 1 and 2 are 1x, 2x and 4x, matching what oversamplerIndexFor returns.
    oversamplers[0] = makeOversampler (0);
    oversamplers[1] = makeOversampler (1);
    oversamplers[2] = makeOversampler (2);

    // An unprepared oversampler reports its latency without the integer compensation (3 instead
    // of 4 at 2x), and a host may ask for the latency, or restore a state that selects 2x or
    // 4x, before the first prepareToPlay. A minimal preparation makes the figure right from the
    // start; prepareToPlay prepares them again for the real block size.
    for (auto& oversampler : oversamplers)
        oversampler->initProcessing (1);

    lastPostedLatency = 0;
    pendingLatency = 0;

    // Only the oversampling parameter is listened to. Its changes reach parameterChanged.
    parameters.addParameterListener (ParamIds::oversampling, this);
}

ZeltoAudioProcessor::~ZeltoAudioProcessor()
{
    // Unregisters first, so no change can arrive mid-destruction. Cancelling any queued update
    // keeps handleAsyncUpdate from running on a destroyed object.
    parameters.removeParameterListener (ParamIds::oversampling, this);
    cancelPendingUpdate();
}

const juce::String ZeltoAudioProcessor::getName() const { return PluginIdentity::productName; }

double ZeltoAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool ZeltoAudioProcessor::acceptsMidi() const { return false; }
bool ZeltoAudioProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* ZeltoAudioProcessor::createEditor() { return new ZeltoAudioProcessorEditor (*this); }
bool ZeltoAudioProcessor::hasEditor() const { return true; }

int ZeltoAudioProcessor::getNumPrograms() { return 1; }
int ZeltoAudioProcessor::getCurrentProgram() { return 0; }
void ZeltoAudioProcessor::setCurrentProgram (int) {}
const juce::String ZeltoAudioProcessor::getProgramName (int) { return {}; }
void ZeltoAudioProcessor::changeProgramName (int, const juce::String&) {}

void ZeltoAudioProcessor::releaseResources() {}

// Main input and output must both be stereo, so a mono main bus is refused. The sidechain may be
// disabled, mono or stereo. A layout with no second input bus is accepted.
bool ZeltoAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto stereo = juce::AudioChannelSet::stereo();

    if (layouts.getMainOutputChannelSet() != stereo || layouts.getMainInputChannelSet() != stereo)
        return false;

    if (layouts.inputBuses.size() < 2)
        return true;

    const auto sidechain = layouts.getChannelSet (true, 1);
    return sidechain.isDisabled() || sidechain == juce::AudioChannelSet::mono() || sidechain == stereo;
}

// Examples: 0.9 gives 0, 1.5 gives 1, 2.0 or 7 gives 2. NaN fails both comparisons and gives 0.
int ZeltoAudioProcessor::oversamplerIndexFor (float oversamplingValue) noexcept
{
    // The integer part selects the factor: 1 means 2x, 2 or more means 4x, anything else 1x.
    // Written as comparisons so that no value, however damaged, is cast out of range.
    if (oversamplingValue >= 2.0f)
        return 2;

    return oversamplingValue >= 1.0f ? 1 : 0;
}

int ZeltoAudioProcessor::currentOversamplerIndex() const noexcept
{
    return oversamplerIndexFor (cached.oversampling->load());
}

// The oversampler reports latency as a double, so it is rounded to the nearest sample. The index
// must be 0 to 2.
int ZeltoAudioProcessor::roundedLatencyOf (int oversamplerIndex) const noexcept
{
    return static_cast<int> (std::lround (oversamplers[(size_t) oversamplerIndex]->getLatencyInSamples()));
}

// JUCE's plug-in entry point. The host owns the returned processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZeltoAudioProcessor();
}
