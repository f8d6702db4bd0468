#include "engine/StoredXml.h"
#include "support/ExpectedParameters.h"
#include "support/StateBlocks.h"

#include "support/CaseNames.h"
#include "support/HostileStoredXml.h"
#include "support/ReturnsInTime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace StateBlocks;

namespace
{
std::string textOf (const juce::MemoryBlock& block)
{
    return std::string (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9);
}

std::string replaced (std::string text, const std::string& what, const std::string& with)
{
    const auto at = text.find (what);
    return at == std::string::npos ? text : text.replace (at, what.size(), with);
}

// Every parameter once, with a finite value inside its range; reading the block back into a
// fresh instance gives exactly the values written.
::testing::AssertionResult isSaveable (const juce::MemoryBlock& block)
{
    const auto xml = StoredXml::fromBinary (block.getData(), (int) block.getSize());
    if (xml == nullptr)
        return ::testing::AssertionFailure() << "the saved block does not parse";

    std::map<juce::String, double> saved;
    for (const auto& expected : ExpectedParameters::all())
    {
        int count = 0;
        for (auto* child : xml->getChildIterator())
        {
            if (child->getStringAttribute ("id") != expected.id)
                continue;

            ++count;
            const auto text = child->getStringAttribute ("value");
            const auto value = text.getDoubleValue();

            if (! child->hasAttribute ("value") || ! std::isfinite (value) || value < expected.start || value > expected.end)
                return ::testing::AssertionFailure() << expected.id << " saved as \"" << text << "\"";

            saved[expected.id] = value;
        }

        if (count != 1)
            return ::testing::AssertionFailure() << expected.id << " saved " << count << " times";
    }

    ZeltoAudioProcessor reloaded;
    restoreState (reloaded, block);

    for (const auto& [id, value] : saved)
        if (plain (reloaded, id.toRawUTF8()) != (float) value)
            return ::testing::AssertionFailure() << id << " reloads as " << plain (reloaded, id.toRawUTF8()) << ", saved " << value;

    return ::testing::AssertionSuccess();
}
} // namespace

// JUCE's XML parser reads past its buffer on some invalid UTF-8: such a block is refused whole.
TEST (DamagedState, TextThatIsNotUtf8ChangesNothing)
{
    ZeltoAudioProcessor source;
    const auto text = textOf (saveState (source));

    const std::string damages[] = {
        replaced (text, "</Parameters>", "</Par\xFF"
                                         "ameters>"),
        replaced (text, "value=\"1000.0\"", "value=\"10\xC0\xAF"
                                            "00.0\""),
        replaced (text, "CUTOFF", "CUT\xED\xA0\x80OFF"),
        text.substr (0, text.size() - 2) + "\xE2\x82",
    };

    for (const auto& damaged : damages)
    {
        ASSERT_NE (damaged, text);

        ZeltoAudioProcessor processor;
        setNonDefaults (processor);
        const auto before = allValues (processor);
        const auto blockBefore = saveState (processor);

        restoreState (processor, frame (damaged));

        EXPECT_EQ (allValues (processor), before) << damaged;
        EXPECT_EQ (saveState (processor), blockBefore) << damaged;
    }
}

namespace
{
struct DamageCase
{
    const char* name;
    std::string children;
    const char* id;
    float expected; // what the parameter then holds, and what the next save writes
};

const DamageCase damageCases[] = {
    { "DryWetNan", param ("DRY_WET", "nan"), "DRY_WET", 1.0f },
    { "MixWithoutValue", "<PARAM id=\"MIX\"/>", "MIX", 0.0f },
    { "SlopeAsText", param ("SLOPE", "abc"), "SLOPE", 0.0f },
    { "CutoffWithTrailingText", param ("CUTOFF", "440abc"), "CUTOFF", 1000.0f },
    { "CutoffEmpty", param ("CUTOFF", ""), "CUTOFF", 1000.0f },
    { "ResonanceFarAboveItsRange", param ("RESONANCE", "1e9"), "RESONANCE", 10.0f },
    { "DriveFarBelowItsRange", param ("DRIVE", "-400"), "DRIVE", -20.0f },
    { "OversamplingBeyondItsChoices", param ("OVERSAMPLING", "7"), "OVERSAMPLING", 2.0f },
    // The framework takes the last child of an id.
    { "SecondCutoffWithGarbage", param ("CUTOFF", "250.0") + param ("CUTOFF", "xyz"), "CUTOFF", 1000.0f },
    { "FirstCutoffWithGarbage", param ("CUTOFF", "xyz") + param ("CUTOFF", "250.0"), "CUTOFF", 250.0f },
    { "ParameterUnderAnotherTag", "<FOO id=\"ENV_RELEASE\" value=\"inf\"/>", "ENV_RELEASE", 200.0f },
};

class DamagedStateLoad : public ::testing::TestWithParam<DamageCase>
{
};
} // namespace

TEST_P (DamagedStateLoad, LeavesOnlySaveableValuesBehind)
{
    const auto& c = GetParam();

    ZeltoAudioProcessor processor;
    restoreState (processor, frame (paramsXml ("Parameters", c.children)));
    EXPECT_FLOAT_EQ (plain (processor, c.id), c.expected);

    const auto block = saveState (processor);
    EXPECT_TRUE (isSaveable (block));

    ZeltoAudioProcessor reloaded;
    restoreState (reloaded, block);
    EXPECT_FLOAT_EQ (plain (reloaded, c.id), c.expected);
}

INSTANTIATE_TEST_SUITE_P (Damages, DamagedStateLoad, ::testing::ValuesIn (damageCases), CaseNamedByRow());

// A host can set a parameter to NaN; the audio path then uses the default, and so does the save.
TEST (DamagedState, ANanSetByTheHostIsSavedAsTheDefault)
{
    for (const auto& expected : ExpectedParameters::all())
    {
        ZeltoAudioProcessor processor;
        setNonDefaults (processor);
        parameter (processor, expected.id).setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
        // A choice parameter turns NaN into an index itself; the others hold it.
        const auto live = plain (processor, expected.id);
        const auto expectedSave = std::isfinite (live) ? (double) live : expected.defaultOnInterval();

        const auto block = saveState (processor);
        ASSERT_TRUE (isSaveable (block)) << expected.id;

        ZeltoAudioProcessor reloaded;
        restoreState (reloaded, block);
        EXPECT_NEAR (plain (reloaded, expected.id), expectedSave, 1.0e-6) << expected.id;
    }
}

// Random damage to a valid block, as a fuzzer makes it: whatever loads leaves a saveable state.
TEST (DamagedState, RandomlyDamagedBlocksLeaveSaveableStates)
{
    ZeltoAudioProcessor source;
    setNonDefaults (source);
    const auto text = textOf (saveState (source));

    juce::Random random (0x5eed);
    const std::string alphabet = "0123456789.-+eEinfa x\"<>/=\xFF";

    for (int round = 0; round < 1500; ++round)
    {
        auto damaged = text;
        for (int edits = 1 + random.nextInt (4); edits > 0; --edits)
        {
            const auto at = (size_t) random.nextInt ((int) damaged.size());
            switch (random.nextInt (3))
            {
                case 0:
                    damaged[at] = alphabet[(size_t) random.nextInt ((int) alphabet.size())];
                    break;
                case 1:
                    damaged.erase (at, 1 + (size_t) random.nextInt (6));
                    break;
                default:
                    damaged.insert (at, 1, alphabet[(size_t) random.nextInt ((int) alphabet.size())]);
                    break;
            }
        }

        ZeltoAudioProcessor processor;
        restoreState (processor, frame (damaged));
        ASSERT_TRUE (isSaveable (saveState (processor))) << "round " << round << ": " << damaged;
    }
}

namespace
{
class HostileState : public ::testing::TestWithParam<HostileStoredXml::Case>
{
};
} // namespace

// Texts on which the framework's XML parser hangs, reads past its buffer or overflows its
// stack, and repeated attributes that would make the next save differ from the values in force:
// the restore returns, refuses the block, and changes nothing.
TEST_P (HostileState, IsRefusedAndChangesNothing)
{
    const auto& text = GetParam().text;
    const auto block = frame (text, (int32_t) text.size());

    ZeltoAudioProcessor processor;
    setNonDefaults (processor);
    const auto before = allValues (processor);
    const auto blockBefore = saveState (processor);

    expectReturnsInTime ([&processor, &block]
                         { restoreState (processor, block); });

    EXPECT_EQ (allValues (processor), before);
    EXPECT_EQ (saveState (processor), blockBefore);
}

INSTANTIATE_TEST_SUITE_P (Fixtures, HostileState, ::testing::ValuesIn (HostileStoredXml::all()), CaseNamedByRow());

// A preset file may start with a byte-order mark; a host state never did, and stays refused
// with one, in UTF-8 or UTF-16.
TEST (DamagedState, AByteOrderMarkIsNoPartOfAState)
{
    ZeltoAudioProcessor source;
    setPlain (source, "CUTOFF", 2500.0f);
    const auto text = textOf (saveState (source));

    const auto withUtf8Mark = "\xef\xbb\xbf" + text;
    auto asUtf16 = std::string ("\xff\xfe");
    for (const auto c : text)
        asUtf16 += std::string { c, '\0' };

    for (const auto& marked : { withUtf8Mark, asUtf16 })
    {
        ZeltoAudioProcessor processor;
        const auto blockBefore = saveState (processor);
        restoreState (processor, frame (marked, (int32_t) marked.size()));
        EXPECT_EQ (saveState (processor), blockBefore);
    }

    // The same text without the mark loads.
    ZeltoAudioProcessor processor;
    restoreState (processor, frame (text, (int32_t) text.size()));
    EXPECT_EQ (plain (processor, "CUTOFF"), 2500.0f);
}

// The frame's text ends at its zero byte, whether its length field counts that byte or not.
TEST (DamagedState, TheTextEndsAtTheFramesZeroByte)
{
    ZeltoAudioProcessor source;
    setPlain (source, "CUTOFF", 2500.0f);
    const auto text = textOf (saveState (source));

    for (const auto length : { (int32_t) text.size(), (int32_t) text.size() + 1, (int32_t) text.size() + 100 })
    {
        auto block = frame (text, length);
        block.append ("trailing bytes", 14);

        ZeltoAudioProcessor processor;
        restoreState (processor, block);
        EXPECT_EQ (plain (processor, "CUTOFF"), 2500.0f) << length;
    }
}
