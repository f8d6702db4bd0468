/*
 * Tests SwitchButton, a two-state switch that keeps its state in a hidden toggleButton child while
 * taking mouse presses itself. The tests cover the thumb and text geometry helpers, the rendered
 * thumb, track and accent text in each theme, clicks on an unbound switch, and a switch bound to
 * the processor's "SLOPE" through a ButtonAttachment. For the bound switch, GestureRecorder counts
 * gesture begins, ends and value changes on that parameter, so the tests check that each user
 * press forms one whole gesture and that host-side changes form none. Rendering forces the toggle
 * state without notification, then samples pixels of a 120 × 40 image.
 */
#include "support/GestureRecorder.h"
#include "support/ProcessorHelpers.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "ui/ThemeManager.h"
#include "ui/controls/buttons/SwitchButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The editor's containers.
constexpr int width = 120;
// With a width of 120 each half is 60 wide; with a height of 40 the thumb is 40 − 2 × 2 = 36 tall.
constexpr int height = 40;

const juce::Colour track { 0x4D000000 };

// Sets the state with dontSendNotification so that rendering fires no state-change callback.
juce::Image renderSwitch (SwitchButton& button, bool on, const juce::String& name = {})
{
    button.toggleButton.setToggleState (on, juce::dontSendNotification);
    return RenderHelper::renderComponent (button, width, height, name);
}

// Counts pixels within a channel tolerance of 3; area's right and bottom edges are exclusive.
int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (RenderHelper::coloursMatch (image.getPixelAt (x, y), colour, 3))
                ++count;

    return count;
}

// Sends one down-up pair at (30, 20) in the left half. The up event drops the button flags, as a
// real release does, and clicks sets the click count so a double click can be imitated.
void pressWith (juce::Component& component, juce::ModifierKeys mods, int clicks = 1)
{
    const juce::Point<float> at { 30.0f, 20.0f };
    component.mouseDown (SyntheticMouse::eventAt (component, at, mods, at, clicks));
    component.mouseUp (SyntheticMouse::eventAt (component, at, mods.withoutMouseButtons(), at, clicks));
}
} // namespace

TEST (SwitchGeometry, ThumbFillsTheChosenHalfTwoPixelsInside)
{
    using namespace SwitchGeometry;

    // Each half is 60; the thumb is 2 inside it on every side, so 56 × 36, starting at 2 off and
    // at 60 + 2 = 62 on.
    EXPECT_EQ (thumbBounds (120.0f, 40.0f, false), juce::Rectangle<float> (2.0f, 2.0f, 56.0f, 36.0f));
    EXPECT_EQ (thumbBounds (120.0f, 40.0f, true), juce::Rectangle<float> (62.0f, 2.0f, 56.0f, 36.0f));
    EXPECT_EQ (offTextBounds (120.0f, 40.0f), juce::Rectangle<float> (0.0f, 0.0f, 60.0f, 40.0f));
    EXPECT_EQ (onTextBounds (120.0f, 40.0f), juce::Rectangle<float> (60.0f, 0.0f, 60.0f, 40.0f));

    // An odd width: the halves are 60.5, the text boxes 60.
    EXPECT_EQ (thumbBounds (121.0f, 40.0f, true), juce::Rectangle<float> (62.5f, 2.0f, 56.5f, 36.0f));
    EXPECT_EQ (offTextBounds (121.0f, 40.0f), juce::Rectangle<float> (0.0f, 0.0f, 60.0f, 40.0f));
    EXPECT_EQ (onTextBounds (121.0f, 40.0f), juce::Rectangle<float> (60.0f, 0.0f, 60.0f, 40.0f));
}

// The toggle button is an invisible child that covers the whole switch, yet hit tests on both
// halves return the switch itself, so presses reach SwitchButton's own handlers.
TEST (SwitchButton, HoldsItsStateInAHiddenToggleButtonAndTakesTheMouseItself)
{
    SwitchButton button ("12", "24");
    button.setBounds (0, 0, width, height);
    button.setVisible (true);

    EXPECT_FALSE (button.toggleButton.getToggleState());
    EXPECT_FALSE (button.toggleButton.isVisible());
    EXPECT_EQ (button.toggleButton.getParentComponent(), &button);
    EXPECT_EQ (button.toggleButton.getBounds(), button.getLocalBounds());
    EXPECT_TRUE (button.getTooltip().isEmpty());

    for (auto point : { juce::Point<int> (10, 20), juce::Point<int> (90, 20) })
        EXPECT_EQ (button.getComponentAt (point), &button);
}

namespace
{
struct LookCase
{
    int theme;
    bool on;
};

void PrintTo (const LookCase& c, std::ostream* os) { *os << ThemeManager::kThemes[c.theme].name << (c.on ? "On" : "Off"); }
} // namespace

class SwitchButtonLook : public ::testing::TestWithParam<LookCase>
{
};

TEST_P (SwitchButtonLook, ShowsTheWhiteThumbAndTheAccentTextOnTheChosenHalf)
{
    ThemeManager::getInstance().setTheme (GetParam().theme);
    const auto accent = ThemeManager::kThemes[GetParam().theme].accentColour;
    const auto on = GetParam().on;

    SwitchButton button ("12", "24");
    const auto image = renderSwitch (button, on);

    // The half holding the thumb and text, either 0–59 or 60–119.
    const juce::Rectangle<int> thumbHalf { on ? 60 : 0, 0, 60, height };
    const juce::Rectangle<int> otherHalf { on ? 0 : 60, 0, 60, height };
    const int thumbLeft = on ? 62 : 2;

    // The thumb: a pill 56 x 36 whose flat top runs from 18 to 38 past its left edge.
    for (auto [x, y] : { std::pair (thumbLeft + 20, 2), std::pair (thumbLeft + 28, 3), std::pair (thumbLeft + 37, 36), std::pair (thumbLeft + 2, 20), std::pair (thumbLeft + 53, 20) })
        EXPECT_TRUE (RenderHelper::pixelMatches (image, x, y, juce::Colours::white, 1)) << x << ", " << y;

    // Only the track shows on the other half, in the same places.
    const int otherLeft = on ? 2 : 62;
    for (auto [x, y] : { std::pair (otherLeft + 20, 2), std::pair (otherLeft + 28, 3), std::pair (otherLeft + 37, 36), std::pair (otherLeft + 2, 20) })
        EXPECT_TRUE (RenderHelper::pixelMatches (image, x, y, track, 1)) << x << ", " << y;

    // Outside the pill's round ends nothing is drawn.
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 0, 0, juce::Colours::transparentBlack, 0));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, width - 1, height - 1, juce::Colours::transparentBlack, 0));

    // The text on the thumb is in the accent colour; the other text is white over the track.
    EXPECT_GE (countNear (image, thumbHalf, accent), 4);
    EXPECT_EQ (countNear (image, otherHalf, accent), 0);
    EXPECT_GE (countNear (image, otherHalf, juce::Colours::white), 4);

    // Both texts are centred in their halves, about the middle of the height.
    const auto isAccent = [accent] (juce::Colour c)
    { return RenderHelper::coloursMatch (c, accent, 40); };
    int left = width, right = 0, top = height, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = thumbHalf.getX(); x < thumbHalf.getRight(); ++x)
            if (isAccent (image.getPixelAt (x, y)))
                left = std::min (left, x), right = std::max (right, x), top = std::min (top, y), bottom = std::max (bottom, y);

    // The text's bounding-box centre must be within 1.5 of the half's centre, 30 or 90, and within
    // 2 of y 20.
    EXPECT_NEAR (0.5 * (left + right + 1), thumbHalf.getCentreX(), 1.5);
    EXPECT_NEAR (0.5 * (top + bottom + 1), 20.0, 2.0);
}

// Theme indices 0 to 2, each in both states.
INSTANTIATE_TEST_SUITE_P (InEveryTheme,
                          SwitchButtonLook,
                          ::testing::Values (LookCase { 0, false },
                                             LookCase { 0, true },
                                             LookCase { 1, false },
                                             LookCase { 1, true },
                                             LookCase { 2, false },
                                             LookCase { 2, true }),
                          ::testing::PrintToStringParamName());

TEST (SwitchButton, APressOnAnUnboundSwitchFlipsItsToggleButton)
{
    // Unbound: no attachment, so only the toggle button's own state changes.
    SwitchButton button ("FREE", "HOST");
    button.setBounds (0, 0, width, height);
    int stateChanges = 0;
    button.toggleButton.onStateChange = [&]
    { ++stateChanges; };

    // Both clicks land at x 100 in the on half, and the second turns the switch off, so a press
    // flips the state whichever half it hits.
    SyntheticMouse::click (button, { 100.0f, 5.0f });
    EXPECT_TRUE (button.toggleButton.getToggleState());
    SyntheticMouse::click (button, { 100.0f, 5.0f });
    EXPECT_FALSE (button.toggleButton.getToggleState());
    EXPECT_EQ (stateChanges, 2);
}

namespace
{
// presses lists each press's modifiers and click count; endsOn is the state after all of them.
struct GestureCase
{
    const char* name;
    std::vector<std::pair<juce::ModifierKeys, int>> presses; // modifiers, click count
    bool endsOn;
};

void PrintTo (const GestureCase& c, std::ostream* os) { *os << c.name; }
} // namespace

// A slope switch bound to the processor's "SLOPE" as the editor binds it.
class SwitchButtonBound : public ::testing::Test
{
protected:
    ZeltoAudioProcessor processor;
    SwitchButton button { "12", "24" };
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment { processor.parameters, "SLOPE", button.toggleButton };
    GestureRecorder gestures { ProcessorHelpers::parameter (processor, "SLOPE") };
};

class SwitchButtonAttached : public SwitchButtonBound, public ::testing::WithParamInterface<GestureCase>
{
};

// Each press is one complete gesture that sets "SLOPE" to the switch's new state.
TEST_P (SwitchButtonAttached, EachPressIsOneGesture)
{
    button.setBounds (0, 0, width, height);
    ASSERT_FALSE (button.toggleButton.getToggleState());

    const auto& presses = GetParam().presses;
    for (size_t i = 0; i < presses.size(); ++i)
    {
        pressWith (button, presses[i].first, presses[i].second);
        const auto on = (i % 2) == 0;

        EXPECT_EQ (button.toggleButton.getToggleState(), on) << "after press " << i + 1;
        // The plain parameter value follows the toggle: 1 when on, 0 when off.
        EXPECT_EQ (ProcessorHelpers::plain (processor, "SLOPE"), on ? 1.0f : 0.0f) << "after press " << i + 1;
        // Each press must open and close exactly one gesture, so both counts equal the number of
        // presses so far.
        EXPECT_EQ (gestures.begins(), (int) i + 1);
        EXPECT_EQ (gestures.ends(), (int) i + 1);
    }

    EXPECT_EQ (button.toggleButton.getToggleState(), GetParam().endsOn);
    EXPECT_EQ (gestures.valueChanges(), (int) presses.size());
    // Every value change fell inside a gesture.
    EXPECT_EQ (gestures.valueChangesOutsideGestures(), 0);
}

namespace
{
const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
const juce::ModifierKeys shiftLeft { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier };
const juce::ModifierKeys commandMiddle { juce::ModifierKeys::middleButtonModifier | juce::ModifierKeys::commandModifier };
} // namespace

// The double click's second press carries click count 2 and still flips once, ending off. The
// three mixed-button presses end on.
INSTANTIATE_TEST_SUITE_P (
    Presses,
    SwitchButtonAttached,
    ::testing::Values (GestureCase { "OneClick", { { left, 1 } }, true },
                       GestureCase { "DoubleClickEndsWhereItBegan", { { left, 1 }, { left, 2 } }, false },
                       GestureCase { "RightButton", { { rightButton, 1 } }, true },
                       GestureCase { "WithModifiers", { { shiftLeft, 1 }, { commandMiddle, 1 }, { rightButton, 1 } }, true }),
    ::testing::PrintToStringParamName());

// Changes from the processor side move the toggle through the attachment; the two value changes
// are recorded with no gesture begun or ended.
TEST_F (SwitchButtonBound, FollowsTheParameterWithoutAGesture)
{
    button.setBounds (0, 0, width, height);

    ProcessorHelpers::setPlain (processor, "SLOPE", 1.0f);
    EXPECT_TRUE (button.toggleButton.getToggleState());

    ProcessorHelpers::setPlain (processor, "SLOPE", 0.0f);
    EXPECT_FALSE (button.toggleButton.getToggleState());

    EXPECT_EQ (gestures.begins(), 0);
    EXPECT_EQ (gestures.ends(), 0);
    EXPECT_EQ (gestures.valueChanges(), 2);
}
