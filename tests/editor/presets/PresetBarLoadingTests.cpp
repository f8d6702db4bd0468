/*
 * Tests how PresetBar::doLoad reads a named preset. The user folder's file wins over a factory
 * file of the same name, and a refused user file falls back to the factory one. When no folder
 * holds an accepted file, the processor is left as it was and the bar shows the init name.
 * PresetBarFixture provides the processor, the bar and both folders; addUser and addFactory write
 * files, and cutoff() and plain() read values back. Further cases cover malformed, hostile and
 * byte-order-marked XML, hand-made names and odd values, which must load as the host's state
 * restore loads the same text, ending finite and within each parameter's range.
 */
#include "editor/presets/PresetBar.h"
#include "editor/presets/PresetFile.h"
#include "engine/StoredXml.h"
#include "support/CaseNames.h"
#include "support/HostileStoredXml.h"
#include "support/PresetFixtures.h"
#include "support/ReturnsInTime.h"
#include "support/StateBlocks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PresetFixtures;
using ProcessorHelpers::plain;
using ProcessorHelpers::setPlain;

namespace
{
class PresetLoading : public PresetBarFixture
{
};
} // namespace

TEST_F (PresetLoading, TheUserFolderComesFirst)
{
    // Both folders hold "B", with different cutoffs, so the result shows which folder was read.
    addFactory ("B.zelto", cutoffPreset (200.0f));
    addUser ("B.zelto", cutoffPreset (300.0f));

    bar->doLoad ("B");

    EXPECT_FLOAT_EQ (cutoff(), 300.0f);
    EXPECT_EQ (bar->getPresetName(), "B");
}

TEST_F (PresetLoading, AFactoryPresetLoadsWhenTheUserFolderHasNone)
{
    addFactory ("A.zelto", cutoffPreset (200.0f));

    bar->doLoad ("A");

    EXPECT_FLOAT_EQ (cutoff(), 200.0f);
    EXPECT_EQ (bar->getPresetName(), "A");
}

namespace
{
// One refused user file: label names the test instance, and userFile is the raw file content.
struct RefusedCase
{
    const char* label;
    std::string userFile;
};

void PrintTo (const RefusedCase& c, std::ostream* os) { *os << c.label; }

std::vector<RefusedCase> refusedCases()
{
    const auto good = cutoffPreset (300.0f);

    // Refused cases: a root other than Parameters, a root with different letter case, text that is
    // not XML, an empty file, a file cut 20 bytes short, bytes that are not valid UTF-8 inside a
    // comment, and a non-UTF-8 byte inside an attribute.
    return {
        { "otherRoot", document ({ { "CUTOFF", "300.0" } }, "Preset") },
        { "lowerCaseRoot", document ({ { "CUTOFF", "300.0" } }, "parameters") },
        { "notXml", "CUTOFF=300" },
        { "empty", "" },
        { "truncated", good.substr (0, good.size() - 20) },
        { "notUtf8", "<Parameters><PARAM id=\"CUTOFF\" value=\"300.0\"/><!-- \xff\xfe --></Parameters>" },
        { "latin1Text", "<Parameters><PARAM id=\"CUTOFF\" value=\"300.0\" note=\"caf\xe9\"/></Parameters>" },
    };
}

class RefusedPresets : public PresetBarFixture,
                       public ::testing::WithParamInterface<RefusedCase>
{
};
} // namespace

TEST_P (RefusedPresets, AreSkippedForTheFactoryFileOfTheSameName)
{
    // The user file is written first; the factory file of the same name must still be the one
    // loaded.
    addUser ("X.zelto", GetParam().userFile);
    addFactory ("X.zelto", cutoffPreset (200.0f));

    bar->doLoad ("X");

    EXPECT_FLOAT_EQ (cutoff(), 200.0f);
    EXPECT_EQ (bar->getPresetName(), "X");
}

TEST_P (RefusedPresets, ChangeNothingWhenNoFolderHasAnAcceptedFile)
{
    setPlain (processor, "CUTOFF", 2500.0f);
    setPlain (processor, "MIX", 0.25f);
    // Loading a name that does not exist leaves the bar on the init name. The final check can then
    // tell that the refused load left the name alone.
    bar->doLoad ("Missing");
    ASSERT_EQ (bar->getPresetName(), "--- Init ---");

    addUser ("X.zelto", GetParam().userFile);
    // Saves a full copy of the state tree so the test can check that nothing at all changed,
    // including values not tested one by one.
    const auto before = processor.parameters.copyState();

    bar->doLoad ("X");

    EXPECT_FLOAT_EQ (cutoff(), 2500.0f);
    EXPECT_FLOAT_EQ (plain (processor, "MIX"), 0.25f);
    EXPECT_TRUE (processor.parameters.copyState().isEquivalentTo (before));
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
}

INSTANTIATE_TEST_SUITE_P (Cases, RefusedPresets, ::testing::ValuesIn (refusedCases()), [] (const auto& param)
                          { return std::string (param.param.label); });

namespace
{
// Deep enough to overflow the framework parser's stack, small enough to be read at all.
constexpr size_t presetRepeats = 70000;

class HostilePresets : public PresetBarFixture,
                       public ::testing::WithParamInterface<HostileStoredXml::Case>
{
};
} // namespace

// Preset files with the texts that hang, crash or mislead the framework's XML parser: reading
// returns and refuses them, and loading one changes nothing.
TEST_P (HostilePresets, AreRefusedAndChangeNothing)
{
    const auto& text = GetParam().text;
    // The text is kept under StoredXml's size limit, so a refusal must come from its content, not
    // its length.
    ASSERT_LT ((juce::int64) text.size(), StoredXml::largestStoredFile);
    const auto file = addUser ("Hostile.zelto", text);

    std::unique_ptr<juce::XmlElement> xml;
    // expectReturnsInTime makes a hanging parse fail the test instead of stalling the run.
    expectReturnsInTime ([&xml, &file]
                         { xml = PresetFile::read (file); });
    EXPECT_EQ (xml, nullptr);

    // Setting values away from their defaults means a reset to defaults would also show up as a
    // change.
    StateBlocks::setNonDefaults (processor);
    const auto before = StateBlocks::allValues (processor);
    const auto stateBefore = ProcessorHelpers::saveState (processor);

    bar->doLoad ("Hostile");

    EXPECT_EQ (StateBlocks::allValues (processor), before);
    EXPECT_EQ (ProcessorHelpers::saveState (processor), stateBefore);
    EXPECT_EQ (bar->getPresetName(), PresetBar::initName);
}

INSTANTIATE_TEST_SUITE_P (Fixtures, HostilePresets, ::testing::ValuesIn (HostileStoredXml::all (presetRepeats)), CaseNamedByRow());

namespace
{
// Writes the byte-order mark for the chosen byte order, then widens each ASCII byte to two bytes.
// The zero byte goes first for big-endian and second for little-endian.
std::string asUtf16 (const std::string& ascii, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";

    for (const auto c : ascii)
        bytes += bigEndian ? std::string { '\0', c } : std::string { c, '\0' };

    return bytes;
}
} // namespace

// Some text editors save with a byte-order mark, in UTF-8 or UTF-16: such a preset loads.
TEST_F (PresetLoading, FilesWithAByteOrderMarkLoad)
{
    const auto text = document ({ { "CUTOFF", "640.0" }, { "MIX", "0.5" } });
    // The UTF-8 byte-order mark is put in front of an otherwise ordinary document.
    addUser ("Utf8.zelto", "\xef\xbb\xbf" + text);
    addUser ("Utf16le.zelto", asUtf16 (text, false));
    addUser ("Utf16be.zelto", asUtf16 (text, true));

    for (const auto* name : { "Utf8", "Utf16le", "Utf16be" })
    {
        // Each load starts from values that differ from the file's, so each file has to set them
        // itself.
        setPlain (processor, "CUTOFF", 2500.0f);
        setPlain (processor, "MIX", 0.0f);

        bar->doLoad (name);

        EXPECT_FLOAT_EQ (cutoff(), 640.0f) << name;
        EXPECT_FLOAT_EQ (plain (processor, "MIX"), 0.5f) << name;
        EXPECT_EQ (bar->getPresetName(), name);
    }
}

TEST_F (PresetLoading, FilesWithoutTheDeclarationOrWithLfLineEndsLoad)
{
    // No XML declaration and no line breaks at all.
    addUser ("Bare.zelto", "<Parameters><PARAM id=\"CUTOFF\" value=\"640.0\"/></Parameters>");
    addUser ("Unix.zelto", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<Parameters>\n  <PARAM id=\"CUTOFF\" value=\"320.0\"/>\n</Parameters>\n");

    bar->doLoad ("Bare");
    EXPECT_FLOAT_EQ (cutoff(), 640.0f);

    bar->doLoad ("Unix");
    EXPECT_FLOAT_EQ (cutoff(), 320.0f);
    EXPECT_EQ (bar->getPresetName(), "Unix");
}

TEST_F (PresetLoading, AListedNameWithAnUpperCaseExtensionLoadsNothing)
{
    addUser ("Deep.ZELTO", cutoffPreset (300.0f));
    // The scan lists "Deep" despite the upper-case extension, yet doLoad finds no file for it.
    // Cutoff stays at its default of 1000 and the name stays the init name.
    ASSERT_EQ (PresetManager::scanPresets (userFolder()), juce::StringArray ("Deep"));

    bar->doLoad ("Deep");

    EXPECT_FLOAT_EQ (cutoff(), 1000.0f);
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
}

TEST_F (PresetLoading, AnEmptyNameShowsTheInitName)
{
    addUser ("A.zelto", cutoffPreset (300.0f));
    bar->doLoad ("A");
    // A file whose name is only the extension, so the empty name has something to read.
    addUser (".zelto", cutoffPreset (400.0f));

    bar->doLoad ("");

    // The file named only by its extension is read, but the bar still shows the init name.
    EXPECT_FLOAT_EQ (cutoff(), 400.0f);
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
}

// A file put into the user folder by hand may start with "~": it is read from that folder,
// never from a home folder.
TEST_F (PresetLoading, ANameStartingWithATildeIsReadFromThePresetFolder)
{
    addUser ("~hand.zelto", cutoffPreset (300.0f));
    // A decoy with a different cutoff, 50, in the home folder, where a "~" path would lead if it
    // were expanded.
    const auto elsewhere = juce::File (home.path().string()).getChildFile ("hand.zelto");
    ASSERT_TRUE (elsewhere.replaceWithText (cutoffPreset (50.0f)));

    bar->doLoad ("~hand");

    EXPECT_FLOAT_EQ (cutoff(), 300.0f);
    EXPECT_EQ (bar->getPresetName(), "~hand");
}

TEST_F (PresetLoading, OnlyTheNamedParametersChangeAndListenersHearThem)
{
    struct Counter : juce::AudioProcessorListener
    {
        // Counts each parameter-change callback the processor sends while the listener is
        // attached.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        int changes = 0;
    } counter;

    setPlain (processor, "MIX", 0.25f);
    setPlain (processor, "DRIVE", 6.5f);
    // Attached after the setup values are set, so only changes made by the load are counted.
    processor.addListener (&counter);

    // Names two real parameters and one unknown id; only CUTOFF and SLOPE may change, giving two
    // callbacks.
    addUser ("Partial.zelto", document ({ { "CUTOFF", "440.0" }, { "SLOPE", "1.0" }, { "NOT_A_PARAMETER", "3.0" } }));
    bar->doLoad ("Partial");
    processor.removeListener (&counter);

    EXPECT_FLOAT_EQ (cutoff(), 440.0f);
    EXPECT_FLOAT_EQ (plain (processor, "SLOPE"), 1.0f);
    EXPECT_FLOAT_EQ (plain (processor, "MIX"), 0.25f);
    EXPECT_FLOAT_EQ (plain (processor, "DRIVE"), 6.5f);
    EXPECT_EQ (counter.changes, 2);

    // The unknown child stays in the tree, so a later save writes it out again; the
    // parameters the file did not name are saved with their values.
    const auto state = processor.parameters.copyState();
    EXPECT_TRUE (state.getChildWithProperty ("id", "NOT_A_PARAMETER").isValid());
    EXPECT_DOUBLE_EQ ((double) state.getChildWithProperty ("id", "MIX").getProperty ("value"), 0.25);
    EXPECT_EQ (state.getNumChildren(), 21);
}

// Whatever a preset file holds, it loads as the host's state restore loads the same tree.
namespace
{
struct ValueCase
{
    // label names the test instance; values maps parameter ids to raw value text for document().
    const char* label;
    std::map<std::string, std::string> values;
};

void PrintTo (const ValueCase& c, std::ostream* os) { *os << c.label; }

std::vector<ValueCase> valueCases()
{
    return {
        { "notANumber", { { "CUTOFF", "nan" }, { "MIX", "0.5" } } },
        { "infinities", { { "DRIVE", "inf" }, { "OUTPUT", "-inf" }, { "DRY_WET", "Infinity" }, { "MIX", "0.5" } } },
        { "aboveTheRange", { { "CUTOFF", "99999.0" }, { "RESONANCE", "1e30" }, { "LFO_SPEED_IDX", "400.0" } } },
        { "belowTheRange", { { "CUTOFF", "-5.0" }, { "ENV_ATTACK", "-1e300" }, { "OVERSAMPLING", "-3.0" } } },
        { "text", { { "CUTOFF", "loud" }, { "MIX", "" } } },
        { "hugeExponent", { { "CUTOFF", "1e400" }, { "ENV_RELEASE", "-1e400" } } },
    };
}

class PresetValues : public PresetBarFixture,
                     public ::testing::WithParamInterface<ValueCase>
{
};

} // namespace

TEST_P (PresetValues, LoadAsTheStateRestoreLoads)
{
    const auto text = document (GetParam().values);
    addUser ("Odd.zelto", text);

    // Both processors start from the same non-default values, so any parameter the file leaves
    // alone matches on both sides.
    StateBlocks::setNonDefaults (processor);
    bar->doLoad ("Odd");

    ZeltoAudioProcessor restored;
    StateBlocks::setNonDefaults (restored);
    // Wraps the same text as a state block and restores it through setStateInformation, so the
    // preset load can be compared with the host's path.
    const auto block = StateBlocks::frame (text);
    restored.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (bar->getPresetName(), "Odd");

    for (auto* parameter : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
        const auto value = plain (processor, id.toRawUTF8());
        // Whatever the text held, each value must be finite, equal to the restored processor's
        // value, and within the parameter's range.
        EXPECT_TRUE (std::isfinite (value)) << id;
        EXPECT_FLOAT_EQ (value, plain (restored, id.toRawUTF8())) << id;

        const auto& range = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getNormalisableRange();
        EXPECT_GE (value, range.start) << id;
        EXPECT_LE (value, range.end) << id;
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, PresetValues, ::testing::ValuesIn (valueCases()), [] (const auto& param)
                          { return std::string (param.param.label); });

TEST_F (PresetLoading, NonFiniteValuesTakeTheDefaultAndTheRestOfTheFileApplies)
{
    StateBlocks::setNonDefaults (processor);
    const auto output = plain (processor, "OUTPUT");
    addUser ("Odd.zelto", document ({ { "CUTOFF", "nan" }, { "DRIVE", "-inf" }, { "MIX", "0.5" } }));

    bar->doLoad ("Odd");

    // NaN and -inf are not kept: CUTOFF goes back to its default of 1000 and DRIVE to 0. MIX from
    // the same file still applies.
    EXPECT_FLOAT_EQ (cutoff(), 1000.0f);
    EXPECT_FLOAT_EQ (plain (processor, "DRIVE"), 0.0f);
    EXPECT_FLOAT_EQ (plain (processor, "MIX"), 0.5f);
    EXPECT_FLOAT_EQ (plain (processor, "OUTPUT"), output) << "a parameter the file does not name keeps its value";
}

TEST_F (PresetLoading, ValuesOutOfRangeEndAtTheRangeLimits)
{
    addUser ("Odd.zelto", document ({ { "CUTOFF", "99999.0" }, { "DRIVE", "-1e30" }, { "LFO_WAVEFORM", "17.0" } }));

    bar->doLoad ("Odd");

    // Values outside the range are clamped to the nearest limit: 99999 becomes 20000, -1e30
    // becomes -20, and 17 becomes 5.
    EXPECT_FLOAT_EQ (cutoff(), 20000.0f);
    EXPECT_FLOAT_EQ (plain (processor, "DRIVE"), -20.0f);
    EXPECT_FLOAT_EQ (plain (processor, "LFO_WAVEFORM"), 5.0f);
}

// Files put there by hand keep loading and showing under their own names, however a new name
// would be cleaned.
TEST_F (PresetLoading, HandMadeNamesLoadAndShowAsTheyAre)
{
    // Hand-made names include punctuation, a leading space, a tab, a control character and two
    // very long names.
    juce::StringArray names { "Bass#2", "Lead: Wide", " Pad", "A\tB", "x\x01y", juce::String::repeatedString ("x", 249), juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 124) };
    names.add (juce::String::charToString (0x202e) + "evil" + juce::String::charToString (0x2069));
    names.add (juce::String ("C1") + juce::String::charToString (0x85));

    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE (addUser (names[i] + ".zelto", cutoffPreset (100.0f + (float) i)).existsAsFile()) << names[i];

    // The scan must list each name exactly once, with none dropped or merged.
    EXPECT_EQ (PresetManager::scanPresets (userFolder()).size(), names.size());

    for (int i = 0; i < names.size(); ++i)
    {
        bar->doLoad (names[i]);
        EXPECT_FLOAT_EQ (cutoff(), 100.0f + (float) i) << names[i];
        EXPECT_EQ (bar->getPresetName(), names[i]);
        // Loading a name must not rename or remove the file; it stays in the scan under the same
        // name.
        EXPECT_TRUE (PresetManager::scanPresets (userFolder()).contains (names[i])) << names[i];
    }
}
