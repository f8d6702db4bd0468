/*
 * Checks how the preset bar's arrows step through the presets. A click in the left or right zone
 * loads the previous or next entry of the factory list followed by the user list, wrapping at both
 * ends. The parameterised cases share one fixture method: it may load a first preset, then sets
 * CUTOFF to 2500 and clicks, so a changed cutoff proves a load took place. Further tests cover a
 * single preset, no presets, a fresh listing on every click, every mouse button and the zone
 * edges. Entries that are listed but fail to load (damaged files, pipes and links) must be passed
 * over, and when none loads, nothing changes.
 */
#include "editor/presets/PresetBar.h"
#include "support/PresetFixtures.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace PresetFixtures;

namespace
{
enum class Arrow
{
    previous,
    next
};

// At 344 x 34 the arrow zones are 26 wide: x < 26 steps back, x > 318 steps forward.
void click (PresetBar& bar, Arrow arrow, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
{
    // x = 10 and x = 334 lie well inside the two zones. clicks is passed through so that the
    // second press of a double click can be simulated.
    const juce::Point<float> at { arrow == Arrow::previous ? 10.0f : 334.0f, 17.0f };
    bar.mouseDown (SyntheticMouse::eventAt (bar, at, modifiers, at, clicks));
}

// One row of a parameterised case; its label also names the generated test.
struct StepCase
{
    const char* label;
    const char* shownFirst; // loaded before the click; nullptr keeps "--- Init ---"
    Arrow arrow;
    float expectedCutoff;
    const char* expectedName;
};

// Lets GoogleTest print the label instead of the raw bytes of the struct.
void PrintTo (const StepCase& c, std::ostream* os) { *os << c.label; }

class SteppingFixture : public PresetBarFixture,
                        public ::testing::WithParamInterface<StepCase>
{
protected:
    // Shows the case's first preset, clicks its arrow and checks what was loaded.
    void checkStep()
    {
        const auto& c = GetParam();

        if (c.shownFirst != nullptr)
        {
            bar->doLoad (c.shownFirst);
            ASSERT_EQ (bar->getPresetName(), c.shownFirst);
        }

        // Set after the first load, so the cutoff that load leaves cannot pass for the step's
        // result; 2500 differs from every expected value.
        ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);
        click (*bar, c.arrow);

        EXPECT_FLOAT_EQ (cutoff(), c.expectedCutoff);
        EXPECT_EQ (bar->getPresetName(), c.expectedName);
    }
};

// Factory presets "A" (cutoff 100) and "B" (200), user presets "B" (300) and "C" (400): the
// step list is "A", "B", "B", "C", and every "B" loads the user's file.
class Stepping : public SteppingFixture
{
protected:
    void SetUp() override
    {
        PresetBarFixture::SetUp();
        addFactory ("A.zelto", cutoffPreset (100.0f));
        addFactory ("B.zelto", cutoffPreset (200.0f));
        addUser ("B.zelto", cutoffPreset (300.0f));
        addUser ("C.zelto", cutoffPreset (400.0f));
    }
};
} // namespace

TEST_P (Stepping, LoadsTheNeighbourInTheFactoryThenUserList)
{
    checkStep();
}

// Traced on A, B, B, C. From B the bar finds the first B at index 1, so next goes to index 2,
// another B that loads 300, and previous goes to A. From C at index 3, previous reaches index 2.
INSTANTIATE_TEST_SUITE_P (
    Cases,
    Stepping,
    ::testing::Values (
        StepCase { "initNextGoesToTheFirst", nullptr, Arrow::next, 100.0f, "A" },
        StepCase { "initPreviousGoesToTheLast", nullptr, Arrow::previous, 400.0f, "C" },
        StepCase { "firstPreviousWrapsToTheLast", "A", Arrow::previous, 400.0f, "C" },
        StepCase { "firstNextLoadsTheUsersB", "A", Arrow::next, 300.0f, "B" },
        StepCase { "bNextFindsTheFirstBAgain", "B", Arrow::next, 300.0f, "B" },
        StepCase { "bPreviousGoesToA", "B", Arrow::previous, 100.0f, "A" },
        StepCase { "lastNextWrapsToTheFirst", "C", Arrow::next, 100.0f, "A" },
        StepCase { "lastPreviousGoesToTheSecondB", "C", Arrow::previous, 300.0f, "B" }),
    [] (const auto& param)
    { return std::string (param.param.label); });

// With one entry, both neighbours are the entry itself, so each arrow reloads it and brings the
// cutoff from 2500 back to 300.
TEST_F (PresetBarFixture, WithOnePresetBothArrowsLoadItAgain)
{
    addUser ("Only.zelto", cutoffPreset (300.0f));

    for (auto arrow : { Arrow::previous, Arrow::next })
    {
        ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);
        click (*bar, arrow);
        EXPECT_FLOAT_EQ (cutoff(), 300.0f);
        EXPECT_EQ (bar->getPresetName(), "Only");
    }
}

// With both folders empty, a click changes nothing: the cutoff stays 2500 and the initial name
// remains.
TEST_F (PresetBarFixture, WithoutPresetsTheArrowsDoNothing)
{
    ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);

    click (*bar, Arrow::previous);
    click (*bar, Arrow::next);

    EXPECT_FLOAT_EQ (cutoff(), 2500.0f);
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
}

TEST_F (PresetBarFixture, SteppingListsTheFoldersAfresh)
{
    addUser ("A.zelto", cutoffPreset (100.0f));
    click (*bar, Arrow::next);
    ASSERT_EQ (bar->getPresetName(), "A");

    // Added after the first step. Stepping back from A to Z, which now comes first as a factory
    // entry, shows that the folders are listed again on each click and not cached.
    addFactory ("Z.zelto", cutoffPreset (900.0f));
    click (*bar, Arrow::previous);

    EXPECT_EQ (bar->getPresetName(), "Z");
    EXPECT_FLOAT_EQ (cutoff(), 900.0f);
}

TEST_F (PresetBarFixture, AnyButtonStepsAndEveryPressStepsOnce)
{
    for (int i = 0; i < 3; ++i)
        addUser (juce::String (i) + ".zelto", cutoffPreset (100.0f * (float) (i + 1)));

    // A right-button press steps from the initial name to the first entry.
    click (*bar, Arrow::next, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (bar->getPresetName(), "0");

    // A double click is two presses, the second one counting two clicks.
    click (*bar, Arrow::next, juce::ModifierKeys::leftButtonModifier, 1);
    // The second press of a double click carries a click count of 2 and still steps exactly once,
    // from 1 to 2.
    click (*bar, Arrow::next, juce::ModifierKeys::leftButtonModifier, 2);
    EXPECT_EQ (bar->getPresetName(), "2");
    EXPECT_FLOAT_EQ (cutoff(), 300.0f);

    click (*bar, Arrow::previous, juce::ModifierKeys::middleButtonModifier);
    EXPECT_EQ (bar->getPresetName(), "1");
}

TEST_F (PresetBarFixture, TheZoneEdgesStepAtTheirLastPixel)
{
    addUser ("A.zelto", cutoffPreset (100.0f));
    addUser ("B.zelto", cutoffPreset (200.0f));
    bar->doLoad ("A");

    // x = 25 is the left arrow's last pixel, x = 319 the right arrow's first.
    const juce::Point<float> left { 25.0f, 17.0f }, right { 319.0f, 17.0f };
    // With the list A, B, the left edge at x = 25 steps back from A and wraps to B. The right edge
    // at x = 319 then steps forward from B and wraps to A.
    bar->mouseDown (SyntheticMouse::eventAt (*bar, left, juce::ModifierKeys::leftButtonModifier, left));
    EXPECT_EQ (bar->getPresetName(), "B");

    bar->mouseDown (SyntheticMouse::eventAt (*bar, right, juce::ModifierKeys::leftButtonModifier, right));
    EXPECT_EQ (bar->getPresetName(), "A");
}

// Listed entries that cannot load: a damaged file, a pipe (never opened: reading it would wait
// for a writer), a dangling link and a link to a device. The arrows pass over them.
namespace
{
enum class Unloadable
{
    damaged,
    pipe,
    danglingLink,
    deviceLink
};

void addUnloadable (const juce::File& folder, const juce::String& name, Unloadable kind)
{
    // A failing ASSERT here returns only from this helper; the calling test carries on with the
    // fatal failure recorded.
    ASSERT_TRUE (folder.createDirectory());
    const auto file = fileIn (folder, name + ".zelto");
    const auto path = file.getFullPathName().toStdString();
    // Removes any existing entry first, since mkfifo and create_symlink fail on an existing path.
    // This lets a loaded preset be replaced by a damaged one later.
    file.deleteFile();

    switch (kind)
    {
        case Unloadable::damaged:
            // The first 60 characters of a valid preset give a truncated document.
            ASSERT_TRUE (file.replaceWithText (cutoffPreset (900.0f).substr (0, 60)));
            break;
        case Unloadable::pipe:
            ASSERT_EQ (::mkfifo (path.c_str(), 0644), 0);
            break;
        case Unloadable::danglingLink:
            std::filesystem::create_symlink (folder.getChildFile ("gone").getFullPathName().toStdString(), path);
            break;
        case Unloadable::deviceLink:
            std::filesystem::create_symlink ("/dev/zero", path);
            break;
    }
}

// The step list "m", "0", "a", "b", "c", "d", "z": a damaged factory preset, then user entries
// where only "a" (cutoff 100) and "d" (400) load.
class SteppingPastUnloadableEntries : public SteppingFixture
{
protected:
    void SetUp() override
    {
        PresetBarFixture::SetUp();
        addUnloadable (factory.getFolder(), "m", Unloadable::damaged);
        addUnloadable (userFolder(), "0", Unloadable::damaged);
        addUser ("a.zelto", cutoffPreset (100.0f));
        addUnloadable (userFolder(), "b", Unloadable::pipe);
        addUnloadable (userFolder(), "c", Unloadable::danglingLink);
        addUser ("d.zelto", cutoffPreset (400.0f));
        addUnloadable (userFolder(), "z", Unloadable::deviceLink);
        // A folder named like a preset; the scans below show it is not listed.
        ASSERT_TRUE (userFolder().getChildFile ("y.zelto").createDirectory());

        // Confirms the listings before any step, so a failing case points at stepping rather than
        // at scanning.
        ASSERT_EQ (PresetManager::scanPresets (factory.getFolder()), juce::StringArray ("m"));
        ASSERT_EQ (PresetManager::scanPresets (userFolder()), juce::StringArray ({ "0", "a", "b", "c", "d", "z" }));
    }
};
} // namespace

TEST_P (SteppingPastUnloadableEntries, LoadsTheNextEntryThatLoads)
{
    checkStep();
}

// Traced on m, 0, a, b, c, d, z. From the initial name, next tries m and 0 before a, and previous
// tries z before d. From a, previous tries 0 and m, wraps, and tries z before d. From d, next
// tries z, wraps, and tries m and 0 before a.
INSTANTIATE_TEST_SUITE_P (
    Cases,
    SteppingPastUnloadableEntries,
    ::testing::Values (
        StepCase { "initNextSkipsTheFactoryAndFirstUserEntry", nullptr, Arrow::next, 100.0f, "a" },
        StepCase { "initPreviousSkipsTheDeviceLink", nullptr, Arrow::previous, 400.0f, "d" },
        StepCase { "nextSkipsThePipeAndTheDanglingLink", "a", Arrow::next, 400.0f, "d" },
        StepCase { "previousSkipsBackPastTheStartAndWraps", "a", Arrow::previous, 400.0f, "d" },
        StepCase { "nextWrapsPastBothEndsAndFolders", "d", Arrow::next, 100.0f, "a" },
        StepCase { "previousSkipsTheDanglingLinkAndThePipe", "d", Arrow::previous, 100.0f, "a" }),
    [] (const auto& param)
    { return std::string (param.param.label); });

TEST_F (PresetBarFixture, WhenNoEntryLoadsTheArrowsAndTheMenuChangeNothing)
{
    addUnloadable (factory.getFolder(), "m", Unloadable::damaged);
    addUnloadable (userFolder(), "0", Unloadable::damaged);
    addUnloadable (userFolder(), "b", Unloadable::pipe);
    addUnloadable (userFolder(), "c", Unloadable::danglingLink);
    addUnloadable (userFolder(), "z", Unloadable::deviceLink);

    // The shown preset breaks after it was loaded, so its own entry fails too.
    addUser ("a.zelto", cutoffPreset (100.0f));
    bar->doLoad ("a");
    ASSERT_EQ (bar->getPresetName(), "a");
    // Replaces the loaded file with a damaged one, so the user folder holds 0, a, b, c and z and
    // none of them loads.
    addUnloadable (userFolder(), "a", Unloadable::damaged);
    ASSERT_EQ (PresetManager::scanPresets (userFolder()).size(), 5);

    ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);
    // The whole parameter state is compared, not only the cutoff, so a partial load would also
    // fail the check.
    const auto before = processor.parameters.copyState();

    for (auto arrow : { Arrow::next, Arrow::previous })
    {
        click (*bar, arrow);
        EXPECT_EQ (bar->getPresetName(), "a");
        EXPECT_TRUE (processor.parameters.copyState().isEquivalentTo (before));
    }

    // Chosen from the menu, each loads nothing.
    for (const auto* name : { "m", "0", "a", "b", "c", "z" })
    {
        // doLoad by name is the menu's path; each failure leaves the shown name at a.
        bar->doLoad (name);
        EXPECT_EQ (bar->getPresetName(), "a") << name;
        EXPECT_TRUE (processor.parameters.copyState().isEquivalentTo (before)) << name;
    }

    // From the initial name as well.
    bar = std::make_unique<PresetBar> (processor.parameters);
    // Gives the bar the 344 x 34 size that the click coordinates assume.
    bar->setBounds (0, 0, 344, 34);

    for (auto arrow : { Arrow::next, Arrow::previous })
    {
        click (*bar, arrow);
        EXPECT_EQ (bar->getPresetName(), "--- Init ---");
        EXPECT_TRUE (processor.parameters.copyState().isEquivalentTo (before));
    }
}
