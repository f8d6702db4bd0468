// Zelto.vst3, loaded through JUCE's own VST3 hosting, and Zelto.clap, loaded through our CLAP
// host, side by side: for the same settings a host sees the same parameters, the same state
// bytes (the VST3 wrapper's trailer aside) and the same latency.

#include "HostedPlugin.h"
#include "ZeltoClap.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>

using namespace ClapTestHost;

namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, ZELTO_VST3_BUNDLE);

    if (descriptions.isEmpty())
        return nullptr;

    juce::String error;
    auto instance = format.createInstanceFromDescription (*descriptions.getFirst(), sampleRate, blockSize, error);

    if (instance != nullptr)
        instance->prepareToPlay (sampleRate, blockSize);

    return instance;
}

// The processor's bytes in what the VST3 component saved: JUCE's VST3 wrapper appends eight zero
// bytes, its private data, that data's size (64-bit little-endian) and "JUCEPrivateData".
std::vector<unsigned char> processorBytesOfVst3State (const juce::MemoryBlock& componentState)
{
    const std::string marker = "JUCEPrivateData";
    const auto* bytes = static_cast<const unsigned char*> (componentState.getData());
    auto size = componentState.getSize();

    if (size >= marker.size() + 16 && std::memcmp (bytes + size - marker.size(), marker.data(), marker.size()) == 0)
    {
        uint64_t privateSize = 0;

        for (int i = 7; i >= 0; --i)
            privateSize = (privateSize << 8) | bytes[size - marker.size() - 8 + (size_t) i];

        size -= marker.size() + 8 + (size_t) privateSize + 8;
    }

    return { bytes, bytes + size };
}

std::vector<unsigned char> componentStateOf (juce::AudioPluginInstance& instance)
{
    // JUCE's VST3 hosting keeps the component's state as base-64 text in its own XML state.
    juce::MemoryBlock hostState, componentState;
    instance.getStateInformation (hostState);

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            componentState.fromBase64Encoding (component->getAllSubText());

    return processorBytesOfVst3State (componentState);
}

// Hosted VST3 parameter changes reach the processor with the next block.
void processOneBlock (juce::AudioPluginInstance& instance)
{
    juce::AudioBuffer<float> buffer (juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), 256);
    buffer.clear();
    juce::MidiBuffer midi;
    instance.processBlock (buffer, midi);
}

bool pumpUntil (const std::function<bool()>& condition)
{
    for (int i = 0; i < 300 && ! condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    return condition();
}

std::string withLabel (const juce::AudioProcessorParameter& parameter, float normalised)
{
    auto text = parameter.getText (normalised, 1024);
    const auto label = parameter.getLabel().trim();

    if (label.isNotEmpty())
        text << " " << label;

    return text.toStdString();
}
} // namespace

class FormatComparisonTest : public ZeltoClapTest
{
protected:
    void SetUp() override
    {
        ZeltoClapTest::SetUp();
        vst3 = loadVst3 (48000.0, 256);
        ASSERT_NE (vst3, nullptr) << "cannot load " << ZELTO_VST3_BUNDLE;

        // The VST3 wrapper adds a bypass switch of its own; everything else is the processor's.
        for (auto* parameter : vst3->getParameters())
            if (parameter != vst3->getBypassParameter())
                vst3Parameters.push_back (parameter);

        clapParameters = plugin->parameterInfos();
        ASSERT_EQ (vst3Parameters.size(), clapParameters.size());
    }

    void TearDown() override
    {
        if (vst3 != nullptr)
            vst3->releaseResources();

        vst3.reset();
        ZeltoClapTest::TearDown();
    }

    // Sets parameter i of both modules to the VST3 value, passing it to CLAP as the text the
    // VST3 module shows, as a user types a value seen in one host into another.
    void setBoth (size_t i, float normalised)
    {
        auto& parameter = *vst3Parameters[i];
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (normalised);
        parameter.endChangeGesture();

        const auto plain = plugin->valueForText (clapParameters[i].id, withLabel (parameter, normalised));
        ASSERT_TRUE (plain.has_value()) << clapParameters[i].name;
        plugin->setParameter (clapParameters[i].id, *plain);
    }

    std::unique_ptr<juce::AudioPluginInstance> vst3;
    std::vector<juce::AudioProcessorParameter*> vst3Parameters;
    std::vector<clap_param_info_t> clapParameters;
};

TEST_F (FormatComparisonTest, ParametersMatchInOrderIdentifierStepsAndTexts)
{
    for (size_t i = 0; i < clapParameters.size(); ++i)
    {
        const auto& clapInfo = clapParameters[i];
        const auto& vst3Parameter = *vst3Parameters[i];
        SCOPED_TRACE (clapInfo.name);

        EXPECT_EQ (vst3Parameter.getName (1024).toStdString(), clapInfo.name);
        const auto* withId = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&vst3Parameter);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID().toStdString(), std::to_string (clapInfo.id));

        const bool stepped = (clapInfo.flags & CLAP_PARAM_IS_STEPPED) != 0;
        EXPECT_EQ (vst3Parameter.isDiscrete(), stepped);

        if (stepped)
        {
            EXPECT_EQ (vst3Parameter.getNumSteps(), (int) (clapInfo.max_value - clapInfo.min_value) + 1);
        }

        EXPECT_EQ (withLabel (vst3Parameter, vst3Parameter.getDefaultValue()), plugin->text (clapInfo.id, clapInfo.default_value));

        for (const float normalised : { 0.0f, 0.1f, 1.0f / 3.0f, 0.5f, 0.9f, 1.0f })
        {
            const auto shown = withLabel (vst3Parameter, normalised);
            const auto plain = plugin->valueForText (clapInfo.id, shown);
            ASSERT_TRUE (plain.has_value()) << shown;
            EXPECT_EQ (plugin->text (clapInfo.id, *plain), shown);
        }
    }
}

TEST_F (FormatComparisonTest, SameSettingsGiveTheSameStateBytes)
{
    processOneBlock (*vst3);
    EXPECT_EQ (componentStateOf (*vst3), plugin->saveState()) << "at the defaults";

    for (size_t i = 0; i < vst3Parameters.size(); ++i)
        setBoth (i, i % 2 == 0 ? 0.3f : 0.85f);

    processOneBlock (*vst3);
    const auto vst3Bytes = componentStateOf (*vst3);
    const auto clapBytes = plugin->saveState();
    ASSERT_TRUE (clapBytes.has_value());
    EXPECT_EQ (vst3Bytes, *clapBytes) << std::string (vst3Bytes.begin(), vst3Bytes.end()) << "\n"
                                      << std::string (clapBytes->begin(), clapBytes->end());

    // Each module reads the other's state.
    auto clapCopy = makeInstance();
    ASSERT_TRUE (clapCopy->loadState (vst3Bytes));
    EXPECT_EQ (clapCopy->saveState(), clapBytes);
}

TEST_F (FormatComparisonTest, SameOversamplingGivesTheSameLatency)
{
    const auto oversampling = (size_t) std::distance (clapParameters.begin(),
                                                      std::find_if (clapParameters.begin(), clapParameters.end(), [] (const auto& info)
                                                                    { return std::string (info.name) == "Oversampling"; }));
    ASSERT_LT (oversampling, clapParameters.size());

    // "2x", "4x", "1x": the oversamplers delay by 4, 6 and 0 samples.
    for (const auto& [normalised, expected] : { std::pair { 0.5f, 4u }, std::pair { 1.0f, 6u }, std::pair { 0.0f, 0u } })
    {
        SCOPED_TRACE (normalised);
        setBoth (oversampling, normalised);
        processOneBlock (*vst3);

        const auto clapLatency = plugin->latency();
        ASSERT_TRUE (clapLatency.has_value());
        EXPECT_EQ (*clapLatency, expected);
        EXPECT_TRUE (pumpUntil ([&]
                                { return vst3->getLatencySamples() == (int) *clapLatency; }))
            << "VST3 " << vst3->getLatencySamples() << ", CLAP " << *clapLatency;
    }
}
