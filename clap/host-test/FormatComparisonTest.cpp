// Zelto.vst3, loaded through JUCE's own VST3 hosting, and Zelto.clap, loaded through our CLAP
// host, side by side: for the same settings a host sees the same parameters, the same state
// bytes (the VST3 wrapper's trailer aside) and the same latency.

#include "HostedPlugin.h"
#include "Vst3Host.h"
#include "WrapperState.h"
#include "ZeltoClap.h"

using namespace ClapTestHost;

namespace
{
// The processor's bytes in what the VST3 component saved, without the wrapper's trailer (all of
// it if the trailer is missing, which the comparison then shows).
std::vector<unsigned char> processorStateOf (juce::AudioPluginInstance& instance)
{
    const auto componentState = Vst3Host::componentStateOf (instance);
    const auto parts = WrapperState::split (componentState);
    const auto& bytes = parts.has_value() ? parts->processorState : componentState;
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    return { data, data + bytes.getSize() };
}

// Hosted VST3 parameter changes reach the processor with the next block.
void processOneBlock (juce::AudioPluginInstance& instance)
{
    juce::AudioBuffer<float> buffer (juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), 256);
    buffer.clear();
    juce::MidiBuffer midi;
    instance.processBlock (buffer, midi);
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
        juce::String error;
        vst3 = Vst3Host::loadAndPrepare (juce::File (ZELTO_VST3_BUNDLE), 48000.0, 256, error);
        ASSERT_NE (vst3, nullptr) << "cannot load " << ZELTO_VST3_BUNDLE << ": " << error;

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
        Vst3Host::setNormalisedValue (parameter, normalised);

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
    EXPECT_EQ (processorStateOf (*vst3), plugin->saveState()) << "at the defaults";

    for (size_t i = 0; i < vst3Parameters.size(); ++i)
        setBoth (i, i % 2 == 0 ? 0.3f : 0.85f);

    processOneBlock (*vst3);
    const auto vst3Bytes = processorStateOf (*vst3);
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
        EXPECT_TRUE (Vst3Host::pumpMessagesUntil ([&]
                                                  { return vst3->getLatencySamples() == (int) *clapLatency; },
                                                  Vst3Host::conditionTimeoutMs))
            << "VST3 " << vst3->getLatencySamples() << ", CLAP " << *clapLatency;
    }
}
