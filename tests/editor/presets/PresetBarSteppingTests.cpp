#include "editor/presets/PresetBar.h"
#include "support/PresetFixtures.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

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
    const juce::Point<float> at { arrow == Arrow::previous ? 10.0f : 334.0f, 17.0f };
    bar.mouseDown (SyntheticMouse::eventAt (bar, at, modifiers, at, clicks));
}

struct StepCase
{
    const char* label;
    const char* shownFirst; // loaded before the click; nullptr keeps "--- Init ---"
    Arrow arrow;
    float expectedCutoff;
    const char* expectedName;
};

void PrintTo (const StepCase& c, std::ostream* os) { *os << c.label; }

// Factory presets "A" (cutoff 100) and "B" (200), user presets "B" (300) and "C" (400): the
// step list is "A", "B", "B", "C", and every "B" loads the user's file.
class Stepping : public PresetBarFixture,
                 public ::testing::WithParamInterface<StepCase>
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
    const auto& c = GetParam();

    if (c.shownFirst != nullptr)
    {
        bar->doLoad (c.shownFirst);
        ASSERT_EQ (bar->getPresetName(), c.shownFirst);
    }

    click (*bar, c.arrow);

    EXPECT_FLOAT_EQ (cutoff(), c.expectedCutoff);
    EXPECT_EQ (bar->getPresetName(), c.expectedName);
}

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

    addFactory ("Z.zelto", cutoffPreset (900.0f));
    click (*bar, Arrow::previous);

    EXPECT_EQ (bar->getPresetName(), "Z");
    EXPECT_FLOAT_EQ (cutoff(), 900.0f);
}

TEST_F (PresetBarFixture, AnyButtonStepsAndEveryPressStepsOnce)
{
    for (int i = 0; i < 3; ++i)
        addUser (juce::String (i) + ".zelto", cutoffPreset (100.0f * (float) (i + 1)));

    click (*bar, Arrow::next, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (bar->getPresetName(), "0");

    // A double click is two presses, the second one counting two clicks.
    click (*bar, Arrow::next, juce::ModifierKeys::leftButtonModifier, 1);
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
    bar->mouseDown (SyntheticMouse::eventAt (*bar, left, juce::ModifierKeys::leftButtonModifier, left));
    EXPECT_EQ (bar->getPresetName(), "B");

    bar->mouseDown (SyntheticMouse::eventAt (*bar, right, juce::ModifierKeys::leftButtonModifier, right));
    EXPECT_EQ (bar->getPresetName(), "A");
}
