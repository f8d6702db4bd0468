/*
 * Checks how the processor saves its parameters to a state block and restores them from one. The
 * saved block must be a binary XML frame: four magic bytes, a little-endian length, single-line
 * XML text and a final NUL, with one PARAM child per parameter. Restore is tested on round trips
 * and on malformed, partial, lower-case, over-long-length and non-finite input. StateBlocks builds
 * frames and XML text, and ProcessorHelpers sets and reads values; tests compare allValues maps
 * and whole saved blocks before and after a restore. Throughout, a block that restore refuses must
 * leave every value and the next save unchanged.
 */
#include "support/ExpectedParameters.h"
#include "support/ProcessorHelpers.h"
#include "support/StateBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ProcessorHelpers;
using namespace StateBlocks;

TEST (StateBlock, IsTheParameterTreeInJucesBinaryXmlFrame)
{
    ZeltoAudioProcessor processor;
    const auto block = saveState (processor);

    // The frame is an 8-byte header, then the text, then a NUL, so more than 9 bytes means there
    // is some text. The length field at offset 4 counts only the text, hence size minus 9.
    ASSERT_GT (block.getSize(), 9u);
    // The magic is checked twice: as four characters, and as the 32-bit little-endian value read
    // at offset 0.
    EXPECT_EQ (std::memcmp (block.getData(), "VC2!", 4), 0);
    EXPECT_EQ (readLittleEndian32 (block, 0), 0x21324356u);
    EXPECT_EQ (readLittleEndian32 (block, 4), (uint32_t) block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);

    // The text sits between the 8-byte header and the final NUL. It must open with the declaration
    // and the Parameters root, separated by a single space on one line.
    const std::string text (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9);
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters>", 0), 0u) << text;
    EXPECT_EQ (text.find ('\n'), std::string::npos);
    // Defaults are written with one decimal place, as in 1000.0, 1.0 and 13.0.
    EXPECT_NE (text.find ("<PARAM id=\"CUTOFF\" value=\"1000.0\"/>"), std::string::npos) << text;
    EXPECT_NE (text.find ("<PARAM id=\"DRY_WET\" value=\"1.0\"/>"), std::string::npos) << text;
    EXPECT_NE (text.find ("<PARAM id=\"LFO_SPEED_IDX\" value=\"13.0\"/>"), std::string::npos) << text;
}

TEST (StateBlock, FreshTreeHoldsOneChildPerParameterSortedById)
{
    ZeltoAudioProcessor processor;
    const auto block = saveState (processor);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);

    // The expected order is std::string's byte-wise order, so the children of a fresh tree must
    // come out sorted the same way.
    std::vector<std::string> sorted;
    for (const auto& e : ExpectedParameters::all())
        sorted.push_back (e.id);
    std::sort (sorted.begin(), sorted.end());

    ASSERT_EQ (xml->getNumChildElements(), (int) sorted.size());
    EXPECT_EQ (xml->getNumAttributes(), 0);

    int i = 0;
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), juce::String ("PARAM"));
        EXPECT_EQ (child->getStringAttribute ("id"), juce::String (sorted[(size_t) i++]));
        EXPECT_TRUE (child->hasAttribute ("value"));
    }
}

TEST (StateBlock, RoundTripRestoresEveryValueIntoAFreshInstance)
{
    ZeltoAudioProcessor source;
    setNonDefaults (source);
    const auto block = saveState (source);

    ZeltoAudioProcessor target;
    restoreState (target, block);

    // Values and the byte-exact block must both match, so restoring and then saving reproduces the
    // block that was restored.
    EXPECT_EQ (allValues (target), allValues (source));
    EXPECT_EQ (saveState (target), block);
}

TEST (StateBlock, MalformedBlocksChangeNothing)
{
    const auto valid = paramsXml ("Parameters", param ("CUTOFF", "123.0"));

    // The valid frame is damaged in one way at a time: by overwriting its first byte, or by
    // cutting it to just the 8 header bytes.
    auto wrongMagic = frame (valid);
    static_cast<char*> (wrongMagic.getData())[0] = 'W';

    auto truncatedHeader = frame (valid);
    truncatedHeader.setSize (8);

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };

    // The last row passes unframed XML to show that restore requires the frame and does not fall
    // back to reading plain text.
    const Case cases[] = {
        { "empty", {} },
        { "eight bytes", truncatedHeader },
        { "wrong magic", wrongMagic },
        { "length zero", frame (valid, 0) },
        { "negative length", frame (valid, -5) },
        { "not XML", frame ("this is not xml at all") },
        { "unclosed XML", frame ("<?xml version=\"1.0\"?> <Parameters><PARAM id=\"CUTOFF\" value=\"123.0\"/>") },
        { "other root", frame (paramsXml ("Settings", param ("CUTOFF", "123.0"))) },
        { "raw XML without frame", juce::MemoryBlock (valid.data(), valid.size()) },
    };

    for (const auto& c : cases)
    {
        // Each case starts from non-default values, so a restore that reset parameters to their
        // defaults would also show up as a change.
        ZeltoAudioProcessor processor;
        setNonDefaults (processor);
        const auto before = allValues (processor);
        const auto blockBefore = saveState (processor);

        restoreState (processor, c.block);

        EXPECT_EQ (allValues (processor), before) << c.what;
        EXPECT_EQ (saveState (processor), blockBefore) << c.what;
    }
}

TEST (StateBlock, AcceptsALowerCaseRootAndIgnoresTrailingBytes)
{
    ZeltoAudioProcessor lowerCase;
    // A root named in lower case is accepted as well.
    restoreState (lowerCase, frame (paramsXml ("parameters", param ("CUTOFF", "440.0"))));
    EXPECT_FLOAT_EQ (plain (lowerCase, "CUTOFF"), 440.0f);

    ZeltoAudioProcessor source;
    setNonDefaults (source);
    auto withTrailer = saveState (source);
    // The 19 appended bytes include an embedded NUL. The length field bounds what is read, so the
    // trailer has no effect on the restored values.
    withTrailer.append ("JUCEPrivateData\0\x01\x02\x03", 19);

    ZeltoAudioProcessor target;
    restoreState (target, withTrailer);
    EXPECT_EQ (allValues (target), allValues (source));
}

TEST (StateBlock, LengthLargerThanTheDataReadsOnlyWhatIsThere)
{
    const auto xml = paramsXml ("Parameters", param ("DRIVE", "-7.5"));

    ZeltoAudioProcessor processor;
    // The length field claims 5000 bytes more than follow. Restore reads only the text that is
    // present and still applies DRIVE.
    restoreState (processor, frame (xml, (int32_t) xml.size() + 5000));
    EXPECT_FLOAT_EQ (plain (processor, "DRIVE"), -7.5f);
}

TEST (StateBlock, PartialBlocksChangeOnlyTheNamedParameters)
{
    ZeltoAudioProcessor processor;
    setNonDefaults (processor);
    auto expected = allValues (processor);

    // The unknown id is ignored, the two named parameters take the new values, and every other
    // parameter keeps its non-default value.
    restoreState (processor, frame (paramsXml ("Parameters", param ("MIX", "0.75") + param ("SLOPE", "0.0") + param ("NOT_A_PARAMETER", "3.0"))));

    expected["MIX"] = 0.75f;
    expected["SLOPE"] = 0.0f;
    EXPECT_EQ (allValues (processor), expected);
}

// A parameter the restored tree does not name keeps its value, and a later save records that
// value, so saving and reloading plays what the user heard.
TEST (StateBlock, AParameterMissingFromARestoredTreeKeepsItsValueThroughTheNextSave)
{
    // LFO_SPEED is set away from its default before restoring a tree that names only CUTOFF.
    ZeltoAudioProcessor first;
    setPlain (first, "LFO_SPEED", 7.0f);
    restoreState (first, frame (paramsXml ("Parameters", param ("CUTOFF", "300.0"))));

    EXPECT_FLOAT_EQ (plain (first, "LFO_SPEED"), 7.0f);
    EXPECT_FLOAT_EQ (plain (first, "CUTOFF"), 300.0f);

    const auto block = saveState (first);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    // The next save holds all 20 parameters, each with a value, even though the restored tree
    // named only one.
    ASSERT_EQ (xml->getNumChildElements(), 20);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("id"), juce::String ("CUTOFF")) << "the restored tree's order first";

    for (auto* child : xml->getChildIterator())
        EXPECT_TRUE (child->hasAttribute ("value")) << child->getStringAttribute ("id");

    // The second instance starts with a different LFO_SPEED, so reading 7.0 after the restore
    // proves the value came from the block.
    ZeltoAudioProcessor second;
    setPlain (second, "LFO_SPEED", 12.0f);
    restoreState (second, block);
    EXPECT_FLOAT_EQ (plain (second, "LFO_SPEED"), 7.0f);
    EXPECT_FLOAT_EQ (plain (second, "CUTOFF"), 300.0f);
}

TEST (StateBlock, AChildWithoutValueRestoresItsParameterToTheDefault)
{
    ZeltoAudioProcessor processor;
    setPlain (processor, "ENV_ATTACK", 50.0f);
    // A child with an id but no value attribute resets ENV_ATTACK from 50 to its default of 10.
    restoreState (processor, frame (paramsXml ("Parameters", "<PARAM id=\"ENV_ATTACK\"/>")));
    EXPECT_FLOAT_EQ (plain (processor, "ENV_ATTACK"), 10.0f);
}

// A stored value that is not a finite number would reach the DSP and stick there; it counts
// as missing, so the parameter takes its default.
TEST (StateBlock, NonFiniteStoredValuesTakeTheDefault)
{
    struct Case
    {
        const char* id;
        const char* stored;
        float expected;
    };

    // Each expected value is that parameter's default; the ids cover both plain parameters and the
    // LFO_SPEED_IDX index.
    const Case cases[] = {
        { "CUTOFF", "nan", 1000.0f },
        { "RESONANCE", "NaN", 0.71f }, // 0.707 snapped to the 0.01 grid
        { "DRIVE", "inf", 0.0f },
        { "OUTPUT", "-inf", 0.0f },
        { "DRY_WET", "Infinity", 1.0f },
        { "LFO_SPEED_IDX", "nan", 13.0f },
        { "ENV_RELEASE", "-Infinity", 200.0f },
    };

    for (const auto& c : cases)
    {
        ZeltoAudioProcessor processor;
        setNonDefaults (processor);
        // MIX is stored next to the bad value to show that one non-finite entry does not reject
        // the whole block.
        restoreState (processor, frame (paramsXml ("Parameters", param (c.id, c.stored) + param ("MIX", "0.5"))));

        const auto value = plain (processor, c.id);
        EXPECT_TRUE (std::isfinite (value)) << c.id << " " << c.stored;
        EXPECT_NEAR (value, c.expected, 1.0e-4f) << c.id << " " << c.stored;
        EXPECT_FLOAT_EQ (plain (processor, "MIX"), 0.5f) << "the rest of the block still applies";
    }
}
