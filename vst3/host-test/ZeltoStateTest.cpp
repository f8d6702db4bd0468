// The state block a host stores for Zelto.vst3, and its recall into another instance.

#include "HostedZelto.h"
#include "WrapperState.h"
#include "support/ExpectedParameters.h"

#include <set>

namespace
{
// Gathers every expected parameter id into a set, so the comparison with the saved ids ignores
// order.
std::set<juce::String> parameterIds()
{
    std::set<juce::String> ids;

    for (const auto& p : ExpectedParameters::all())
        ids.insert (p.id);

    return ids;
}

// One non-default setting: name finds the hosted parameter, text is entered through it, and id
// finds the matching PARAM child whose value should equal plainValue.
struct Setting
{
    const char* name;
    const char* text; // entered by the user, and shown back after the recall
    const char* id; // empty for the wrapper's own switch
    float plainValue; // what the processor's tree holds
};

// A non-default value for every parameter, each on its legal step.
const Setting settings[] {
    { "Cutoff", "2500", "CUTOFF", 2500.0f },
    { "Resonance", "3.50", "RESONANCE", 3.5f },
    { "Filter Mix", "0.25", "MIX", 0.25f },
    { "Input Drive", "-6.5", "DRIVE", -6.5f },
    { "Output", "3.0", "OUTPUT", 3.0f },
    { "Slope", "24 dB/oct", "SLOPE", 1.0f },
    { "Non-Linearity", "0.40", "NONLINEARITY", 0.4f },
    { "Oversampling", "4x", "OVERSAMPLING", 2.0f },
    { "Dry/Wet", "0.750", "DRY_WET", 0.75f },
    { "Sidechain Source", "External", "SC_SOURCE", 1.0f },
    { "LFO Waveform", "S&H", "LFO_WAVEFORM", 5.0f },
    { "LFO Speed", "5.00", "LFO_SPEED", 5.0f },
    { "LFO Sync", "Host", "LFO_SYNC", 1.0f },
    { "LFO Sync Rate", "1/4T", "LFO_SPEED_IDX", 12.0f },
    { "LFO Intensity", "-0.30", "LFO_INTENSITY", -0.3f },
    { "LFO Phase", "0.125", "LFO_PHASE", 0.125f },
    { "Env Attack", "25.5", "ENV_ATTACK", 25.5f },
    { "Env Release", "750", "ENV_RELEASE", 750.0f },
    { "Env Sensitivity", "2.50", "ENV_SENSITIVITY", 2.5f },
    { "Env Intensity", "0.60", "ENV_INTENSITY", 0.6f },
    { "Bypass", "On", "", 1.0f },
};

// The framing around the processor's XML: a four-character tag, a little-endian length, the text,
// and a final byte; lastByte starts at 1 so a block too short to parse fails the check for a
// terminating zero.
struct ProcessorBlock
{
    juce::String magic;
    juce::uint32 lengthField = 0;
    juce::String xmlText;
    char lastByte = 1;
};

// Reads bytes 0 to 3 as the tag, 4 to 7 as the length, everything from 8 up to the last byte as
// text, and the last byte alone; under 9 bytes there is no room for tag, length and last byte, so
// the defaults come back.
ProcessorBlock readProcessorBlock (const juce::MemoryBlock& block)
{
    ProcessorBlock result;
    const auto* bytes = static_cast<const char*> (block.getData());

    if (block.getSize() < 9)
        return result;

    result.magic = juce::String (bytes, 4);
    result.lengthField = juce::ByteOrder::littleEndianInt (bytes + 4);
    // Size minus 9 drops the 8 header bytes and the final byte, so a 109-byte block yields 100
    // bytes of text at offsets 8 to 107.
    result.xmlText = juce::String::fromUTF8 (bytes + 8, (int) block.getSize() - 9);
    result.lastByte = bytes[block.getSize() - 1];
    return result;
}

const juce::XmlElement* childWithId (const juce::XmlElement& root, const juce::String& id)
{
    return root.getChildByAttribute ("id", id);
}
} // namespace

using ZeltoStateTest = HostedZeltoTest;

TEST_F (ZeltoStateTest, WrapperStateIsTheFramedParameterTreeFollowedByTheBypassTrailer)
{
    const auto parts = WrapperState::split (Vst3Host::componentStateOf (*instance));
    ASSERT_TRUE (parts.has_value()) << "no JUCEPrivateData trailer";

    const auto& framed = parts->processorState;
    const auto block = readProcessorBlock (framed);

    EXPECT_EQ (block.magic, "VC2!");
    // The length counts only the XML text, not the 8 header bytes or the final zero.
    EXPECT_EQ (block.lengthField, framed.getSize() - 9);
    EXPECT_EQ (block.lastByte, 0);

    // One line: the default declaration, a blank, then the tree.
    EXPECT_TRUE (block.xmlText.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters")) << block.xmlText;
    // containsAnyOf tests each character, so a lone carriage return or a lone line feed fails
    // alike.
    EXPECT_FALSE (block.xmlText.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (block.xmlText);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");

    std::set<juce::String> savedIds;

    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_TRUE (child->hasAttribute ("value")) << child->getStringAttribute ("id");
        savedIds.insert (child->getStringAttribute ("id"));
    }

    // Set equality fails both when a parameter is missing from the saved tree and when an
    // unexpected one is saved.
    EXPECT_EQ (savedIds, parameterIds());

    EXPECT_EQ (parts->privateData.getType().toString(), "JUCEPrivateData");
    // A fresh instance must save bypass as off; the fallback of true makes a missing property fail
    // too.
    EXPECT_FALSE ((bool) parts->privateData.getProperty ("Bypass", true));
}

TEST_F (ZeltoStateTest, SavedBlockHoldsPlainValuesAndTheBypassSwitch)
{
    for (const auto& setting : settings)
        Vst3Host::setParameterFromText (parameter (setting.name), setting.text);

    const auto parts = WrapperState::split (Vst3Host::componentStateOf (*instance));
    ASSERT_TRUE (parts.has_value());

    const auto xml = juce::parseXML (readProcessorBlock (parts->processorState).xmlText);
    ASSERT_NE (xml, nullptr);

    for (const auto& setting : settings)
    {
        // The wrapper's Bypass switch has no id in the tree and is checked through the trailer
        // below.
        if (juce::String (setting.id).isEmpty())
            continue;

        SCOPED_TRACE (setting.id);
        const auto* child = childWithId (*xml, setting.id);
        ASSERT_NE (child, nullptr);
        // The tree holds plain values, such as 2500 for Cutoff and 2 for the third Oversampling
        // choice, not normalised ones.
        EXPECT_FLOAT_EQ ((float) child->getDoubleAttribute ("value"), setting.plainValue);
    }

    // The fallback of false makes a missing property fail as well as a saved off.
    EXPECT_TRUE ((bool) parts->privateData.getProperty ("Bypass", false));
}

TEST_F (ZeltoStateTest, SecondInstanceRecallsEveryParameter)
{
    for (const auto& setting : settings)
        Vst3Host::setParameterFromText (parameter (setting.name), setting.text);

    // Confirming each setting shows its entered text first means a later mismatch comes from the
    // recall, not from a setting that never applied.
    for (const auto& setting : settings)
        ASSERT_EQ (parameter (setting.name).getCurrentValueAsText(), setting.text) << setting.name;

    juce::MemoryBlock saved;
    // The whole state is taken through the plug-in's own save call, as a host would before loading
    // it into another instance.
    instance->getStateInformation (saved);

    juce::String error;
    auto second = Vst3Host::loadAndPrepare (ZeltoBundle::folder(), sampleRate, blockSize, error);
    ASSERT_NE (second, nullptr) << error;

    second->setStateInformation (saved.getData(), (int) saved.getSize());

    const auto& original = instance->getParameters();
    const auto& recalled = second->getParameters();
    // Parameters are then paired by index, which relies on both instances listing them in the same
    // order.
    ASSERT_EQ (recalled.size(), original.size());

    for (int i = 0; i < recalled.size(); ++i)
    {
        SCOPED_TRACE (original[i]->getName (1024));
        EXPECT_FLOAT_EQ (recalled[i]->getValue(), original[i]->getValue());
        EXPECT_EQ (recalled[i]->getCurrentValueAsText(), original[i]->getCurrentValueAsText());
    }

    // The second instance was loaded and prepared in this test, so its resources are released
    // here.
    second->releaseResources();
}
