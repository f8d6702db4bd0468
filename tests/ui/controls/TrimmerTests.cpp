/*
 * Checks the trimmer control three ways: the pure layout and mapping functions in TrimmerGeometry,
 * the pixels of a 52 x 52 trimmer painted at chosen values, and mouse behaviour once its slider is
 * attached to a processor parameter. Rendering tests set the slider value without notification and
 * paint through RenderHelper. Mouse tests bind the slider with a SliderAttachment and count begin,
 * end and value-change calls with GestureRecorder. Themes live in the shared ThemeManager
 * instance, so each theme-dependent test sets the theme itself before building its trimmer.
 */
#include "support/GestureRecorder.h"
#include "support/ProcessorHelpers.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "support/TestNames.h"
#include "ui/ThemeManager.h"
#include "ui/controls/sliders/Trimmer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The editor's container.
constexpr int size = 52;

// Sets the value with dontSendNotification, so no listener is told, then paints the whole trimmer
// at size x size. One trimmer can be rendered at several values in turn, as the tick test does.
juce::Image renderAt (Trimmer& trimmer, double value, const juce::String& name = {})
{
    trimmer.slider.setValue (value, juce::dontSendNotification);
    return RenderHelper::renderComponent (trimmer, size, size, name);
}

// The caption as the framework draws it in white: its default font at height 12, centred in
// the caption box of a 52 x 52 trimmer.
juce::Image referenceCaption (const juce::String& text, float left)
{
    // A cleared ARGB image leaves every pixel the text does not touch at alpha 0, which is what
    // the trimmer's empty background is compared against below.
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (12.0f));
    // The box is the one leftCaptionBounds gives for 52 x 52: top 34.8, 26 wide and 19.2 high.
    // Left is 0 for the left caption and 26 for the right one.
    g.drawText (text, juce::Rectangle<float> (left, 34.8f, 26.0f, 19.2f), juce::Justification::centred, false);
    return image;
}
} // namespace

TEST (TrimmerGeometry, FitsTheDialAboveTheCaptions)
{
    using namespace TrimmerGeometry;

    // At 52 x 52 the dial is 52 - 19.2 = 32.8 across, so the radius is 16.4. The body sits 2
    // inside that at 14.4, and the centre is half the width across and one radius down.
    const auto dial = dialFor (52.0f, 52.0f);
    EXPECT_FLOAT_EQ (dial.size, 32.8f);
    EXPECT_FLOAT_EQ (dial.radius, 16.4f);
    EXPECT_FLOAT_EQ (dial.bodyRadius, 14.4f);
    EXPECT_FLOAT_EQ (dial.centre.x, 26.0f);
    EXPECT_FLOAT_EQ (dial.centre.y, 16.4f);

    // The captions start 2 below the dial (32.8 + 2 = 34.8) and are 19.2 high, so their bottom at
    // 54 lies 2 below the 52-high bounds.
    const auto left = leftCaptionBounds (52.0f, 52.0f);
    const auto right = rightCaptionBounds (52.0f, 52.0f);
    EXPECT_FLOAT_EQ (left.getX(), 0.0f);
    EXPECT_FLOAT_EQ (left.getY(), 34.8f);
    EXPECT_FLOAT_EQ (left.getWidth(), 26.0f);
    EXPECT_FLOAT_EQ (left.getBottom(), 54.0f);
    EXPECT_FLOAT_EQ (right.getX(), 26.0f);
    EXPECT_FLOAT_EQ (right.getY(), 34.8f);
    EXPECT_FLOAT_EQ (right.getWidth(), 26.0f);

    // Wider than high minus the captions: the dial keeps that size, centred.
    const auto wide = dialFor (100.0f, 52.0f);
    // With 100 wide the height still limits the dial to 32.8, and it moves to the horizontal
    // middle, x 50.
    EXPECT_FLOAT_EQ (wide.size, 32.8f);
    EXPECT_FLOAT_EQ (wide.centre.x, 50.0f);

    // Narrower: the dial takes the whole width.
    const auto narrow = dialFor (20.0f, 52.0f);
    // At 20 wide the width limits the dial, so its radius and centre y are 10. The captions then
    // start at 20 + 2 = 22.
    EXPECT_FLOAT_EQ (narrow.size, 20.0f);
    EXPECT_FLOAT_EQ (narrow.centre.y, 10.0f);
    EXPECT_FLOAT_EQ (leftCaptionBounds (20.0f, 52.0f).getY(), 22.0f);
}

TEST (TrimmerGeometry, TurnsThreeHundredDegreesClockwiseFromLowerLeft)
{
    using namespace TrimmerGeometry;
    const auto pi = juce::MathConstants<float>::pi;
    const auto dial = dialFor (52.0f, 52.0f);

    // The angle is in radians, measured from straight up: 0 maps to -150°, one half to 0 and 1 to
    // +150°.
    EXPECT_NEAR (angleFor (0.0f), -150.0f * pi / 180.0f, 1.0e-6f);
    EXPECT_NEAR (angleFor (0.5f), 0.0f, 1.0e-6f);
    EXPECT_NEAR (angleFor (1.0f), 150.0f * pi / 180.0f, 1.0e-6f);

    // Straight up at one half: a 5-pixel tick down from the rim and an upright cross of arm
    // 0.4 x 14.4 = 5.76.
    const auto up = tick (dial, angleFor (0.5f));
    // At one half the tick runs straight down from the body's rim at 16.4 - 14.4 = 2 to y 7, on
    // the centre column x 26.
    EXPECT_NEAR (up.getStartX(), 26.0f, 1.0e-4f);
    EXPECT_NEAR (up.getStartY(), 2.0f, 1.0e-4f);
    EXPECT_NEAR (up.getEndX(), 26.0f, 1.0e-4f);
    EXPECT_NEAR (up.getEndY(), 7.0f, 1.0e-4f);

    const auto along = slotAlong (dial, angleFor (0.5f));
    // The slot arm is 0.4 of the body radius. The "along" line is vertical through the centre when
    // the angle is 0.
    EXPECT_NEAR (along.getStartY(), 16.4f - 5.76f, 1.0e-4f);
    EXPECT_NEAR (along.getEndY(), 16.4f + 5.76f, 1.0e-4f);
    EXPECT_NEAR (along.getStartX(), 26.0f, 1.0e-4f);

    const auto across = slotAcross (dial, angleFor (0.5f));
    EXPECT_NEAR (across.getStartX(), 26.0f - 5.76f, 1.0e-4f);
    EXPECT_NEAR (across.getEndX(), 26.0f + 5.76f, 1.0e-4f);
    EXPECT_NEAR (across.getStartY(), 16.4f, 1.0e-4f);

    // At 0 the tick points to the lower left, at 1 to the lower right: sin(-150°) = -1/2,
    // cos(-150°) = -√3/2.
    const auto atMinimum = tick (dial, angleFor (0.0f));
    // The tick starts on the body rim, radius 14.4, so x moves by 14.4 x sin(-150°) = -7.2. Screen
    // y grows downward, so the start lies below the centre. At the maximum it mirrors in x and
    // keeps the same y.
    EXPECT_NEAR (atMinimum.getStartX(), 26.0f - 7.2f, 1.0e-4f);
    EXPECT_NEAR (atMinimum.getStartY(), 16.4f + 14.4f * std::sqrt (3.0f) / 2.0f, 1.0e-4f);
    const auto atMaximum = tick (dial, angleFor (1.0f));
    EXPECT_NEAR (atMaximum.getStartX(), 26.0f + 7.2f, 1.0e-4f);
    EXPECT_NEAR (atMaximum.getStartY(), atMinimum.getStartY(), 1.0e-4f);
}

TEST (TrimmerGeometry, CaptionsFadeWithTheValue)
{
    using namespace TrimmerGeometry;

    // Each caption goes from 0.5 to 1 as the value moves towards its side, and both are 0.75 at
    // the middle.
    EXPECT_FLOAT_EQ (leftCaptionAlpha (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (rightCaptionAlpha (0.0f), 0.5f);
    EXPECT_FLOAT_EQ (leftCaptionAlpha (0.5f), 0.75f);
    EXPECT_FLOAT_EQ (rightCaptionAlpha (0.5f), 0.75f);
    EXPECT_FLOAT_EQ (leftCaptionAlpha (1.0f), 0.5f);
    EXPECT_FLOAT_EQ (rightCaptionAlpha (1.0f), 1.0f);
}

TEST (Trimmer, IsAnInvisibleVerticalSliderFromZeroToOneThatDoesNotSnap)
{
    // The slider has alpha 0 yet stays visible and covers the whole control. So getComponentAt
    // finds it at every point tried, from the corners and the centre to the caption area. The
    // interval is 0.001.
    Trimmer trimmer ("OTA", "JFET");
    trimmer.setBounds (0, 0, size, size);
    trimmer.setVisible (true);

    EXPECT_EQ (trimmer.slider.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (trimmer.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (trimmer.slider.getMinimum(), 0.0);
    EXPECT_EQ (trimmer.slider.getMaximum(), 1.0);
    EXPECT_EQ (trimmer.slider.getInterval(), 0.001);
    EXPECT_EQ (trimmer.slider.getValue(), 0.0);
    EXPECT_FALSE (trimmer.slider.getSliderSnapsToMousePosition());
    EXPECT_EQ (trimmer.slider.getAlpha(), 0.0f);
    EXPECT_TRUE (trimmer.slider.isVisible());
    EXPECT_EQ (trimmer.slider.getBounds(), trimmer.getLocalBounds());
    EXPECT_TRUE (trimmer.getTooltip().isEmpty());

    for (auto point : { juce::Point<int> (0, 0), juce::Point<int> (26, 16), juce::Point<int> (5, 45), juce::Point<int> (51, 51) })
        EXPECT_EQ (trimmer.getComponentAt (point), &trimmer.slider);
}

// The parameter is an index into ThemeManager::kThemes.
class TrimmerTick : public ::testing::TestWithParam<int>
{
};

// The tick's middle, 11.9 from the centre (26, 16.4) at ±150°, lies in pixel (20, 26) at 0 and
// in pixel (31, 26) at 1; 3.5 thick, it covers either pixel wholly. The mirrored pixel shows the
// translucent body only.
TEST_P (TrimmerTick, PointsToTheLowerLeftAtZeroAndTheLowerRightAtOne)
{
    // The theme is shared state and stays set for later tests, so it is set here before the
    // trimmer is built.
    ThemeManager::getInstance().setTheme (GetParam());
    const auto tickColour = ThemeManager::kThemes[GetParam()].controlColour;
    // Translucent black body fill, the only colour expected at the mirrored pixel.
    const auto body = juce::Colour (0x25000000);

    Trimmer trimmer ("OTA", "JFET");
    const auto atMinimum = renderAt (trimmer, 0.0);
    const auto atMaximum = renderAt (trimmer, 1.0);

    EXPECT_TRUE (RenderHelper::pixelMatches (atMinimum, 20, 26, tickColour, 1));
    EXPECT_TRUE (RenderHelper::pixelMatches (atMinimum, 31, 26, body, 1));
    EXPECT_TRUE (RenderHelper::pixelMatches (atMaximum, 31, 26, tickColour, 1));
    EXPECT_TRUE (RenderHelper::pixelMatches (atMaximum, 20, 26, body, 1));

    // The rim, 2 thick around radius 14.4, lies over the body's edge: darker translucent black
    // at 13.6 to 14.6 from the centre, and nothing outside it.
    const auto rim = atMinimum.getPixelAt (25, 30);
    // The rim is drawn over the body. Its alpha is therefore at least 0x4D less one step of
    // rounding, and at most 0x4D plus the body's 0x25. A brightness near 0 means black.
    EXPECT_GE (rim.getAlpha(), 0x4D - 1);
    EXPECT_LE (rim.getAlpha(), 0x4D + 0x25);
    EXPECT_LE (rim.getBrightness(), 0.02f);
    // Pixel (26, 33) is about 17 from the centre, past the rim's outer 14.6 and above the captions
    // at 34.8, so it must be empty. The corner (2, 2) is outside the dial altogether.
    EXPECT_TRUE (RenderHelper::pixelMatches (atMinimum, 26, 33, juce::Colours::transparentBlack, 0));
    EXPECT_TRUE (RenderHelper::pixelMatches (atMinimum, 2, 2, juce::Colours::transparentBlack, 0));
}

namespace
{
// Names each instantiation after its theme, for example in failure output.
std::string themeName (const ::testing::TestParamInfo<int>& info) { return ThemeManager::kThemes[info.param].name; }
} // namespace

// Indices 0, 1 and 2 are written out here, so a theme added to kThemes is not covered by this
// suite.
INSTANTIATE_TEST_SUITE_P (InEveryTheme, TrimmerTick, ::testing::Values (0, 1, 2), themeName);

TEST (Trimmer, UprightCrossAtOneHalf)
{
    // Only theme 2 is checked, for its control colour.
    ThemeManager::getInstance().setTheme (2);
    const auto slot = ThemeManager::kThemes[2].controlColour;

    Trimmer trimmer ("OTA", "JFET");
    // Point (26, 4) lies on the tick, which runs from y 2 to 7 straight up at one half. It is
    // drawn in the same control colour as the cross.
    const auto image = renderAt (trimmer, 0.5);

    // Arms of 5.76 from (26, 16.4), 3 thick: columns 25 and 26 up and down, rows 15 and 16 left and right.
    for (auto [x, y] : { std::pair (25, 12), std::pair (26, 20), std::pair (22, 16), std::pair (29, 15), std::pair (26, 4) })
        EXPECT_TRUE (RenderHelper::pixelMatches (image, x, y, slot, 1)) << x << ", " << y;

    // Between the arms, on the diagonal, only the body.
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 30, 20, juce::Colour (0x25000000), 1));
}

namespace
{
// One value and the alpha each caption should have at it.
struct CaptionCase
{
    double value;
    float leftAlpha, rightAlpha;
};

// PrintToStringParamName prints the parameter through this PrintTo, so each instantiation is named
// from its value.
void PrintTo (const CaptionCase& c, std::ostream* os) { *os << testName ("At" + juce::String (c.value)); }
} // namespace

class TrimmerCaptions : public ::testing::TestWithParam<CaptionCase>
{
};

// Every caption pixel is the framework's white text scaled by the caption's alpha.
TEST_P (TrimmerCaptions, AreWhiteAndFadeWithTheValue)
{
    Trimmer trimmer ("OTA", "JFET");
    const auto image = renderAt (trimmer, GetParam().value);
    const auto left = referenceCaption ("OTA", 0.0f);
    const auto right = referenceCaption ("JFET", 26.0f);

    // Running totals of actual and reference alpha for each half. They check the overall fade
    // after the per-pixel checks.
    double leftSum = 0.0, rightSum = 0.0, leftReferenceSum = 0.0, rightReferenceSum = 0.0;

    // Starts at row 34, the pixel row holding the caption top at 34.8. Column 26 splits the left
    // caption from the right.
    for (int y = 34; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const auto& reference = x < 26 ? left : right;
            const auto alpha = x < 26 ? GetParam().leftAlpha : GetParam().rightAlpha;
            // The expected alpha is the reference text's alpha scaled by the caption's alpha. For
            // example, a reference alpha of 200 at caption alpha 0.5 should give 100, within 2 for
            // rounding.
            const auto expected = reference.getPixelAt (x, y).getAlpha() * alpha;
            const auto actual = image.getPixelAt (x, y);

            EXPECT_NEAR (actual.getAlpha(), expected, 2.0) << "at " << x << ", " << y;

            // Only pixels above alpha 32 are tested for white, leaving faint edge pixels out of
            // the colour check.
            if (actual.getAlpha() > 32)
            {
                EXPECT_TRUE (RenderHelper::isWhite (actual)) << "at " << x << ", " << y;
            }

            (x < 26 ? leftSum : rightSum) += actual.getAlpha();
            (x < 26 ? leftReferenceSum : rightReferenceSum) += reference.getPixelAt (x, y).getAlpha();
        }

    // A reference with no ink would make the ratios below divide by zero. The test stops instead.
    ASSERT_GT (leftReferenceSum, 0.0);
    ASSERT_GT (rightReferenceSum, 0.0);
    // Summed over the whole caption, the ratio of actual to reference alpha must match the caption
    // alpha within 0.01, tighter than the single-pixel tolerance allows.
    EXPECT_NEAR (leftSum / leftReferenceSum, GetParam().leftAlpha, 0.01);
    EXPECT_NEAR (rightSum / rightReferenceSum, GetParam().rightAlpha, 0.01);
}

// The three cases repeat the alphas that the geometry test gives for 0, 0.5 and 1.
INSTANTIATE_TEST_SUITE_P (AtTheEndsAndTheMiddle,
                          TrimmerCaptions,
                          ::testing::Values (CaptionCase { 0.0, 1.0f, 0.5f },
                                             CaptionCase { 0.5, 0.75f, 0.75f },
                                             CaptionCase { 1.0, 0.5f, 1.0f }),
                          ::testing::PrintToStringParamName());

namespace
{
// A parameter value and the point the mouse presses, in trimmer coordinates.
struct PressCase
{
    double value;
    float x, y;
};

void PrintTo (const PressCase& c, std::ostream* os) { *os << testName ("Value" + juce::String (c.value) + "At" + juce::String (c.x) + "x" + juce::String (c.y)); }
} // namespace

class TrimmerPress : public ::testing::TestWithParam<PressCase>
{
};

TEST_P (TrimmerPress, WithoutMovementLeavesTheValue)
{
    ZeltoAudioProcessor processor;
    Trimmer trimmer ("DRY", "WET");
    trimmer.setBounds (0, 0, size, size);
    // The slider is attached before the parameter is set, so the value reaches the slider through
    // the attachment. Before is then read from the slider.
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.parameters, "DRY_WET", trimmer.slider);
    ProcessorHelpers::setPlain (processor, "DRY_WET", (float) GetParam().value);
    const auto before = trimmer.slider.getValue();
    GestureRecorder gestures (ProcessorHelpers::parameter (processor, "DRY_WET"));

    const juce::Point<float> at { GetParam().x, GetParam().y };
    // A press and release without movement. The slider does not snap to the mouse, so no press
    // point may move the value, and the recorder must see no value change.
    SyntheticMouse::click (trimmer.slider, at);

    EXPECT_EQ (trimmer.slider.getValue(), before);
    EXPECT_FLOAT_EQ (ProcessorHelpers::plain (processor, "DRY_WET"), (float) GetParam().value);
    EXPECT_EQ (gestures.valueChanges(), 0);
}

// The points cover the dial's top, its centre, both caption areas and the lower right corner, at
// the range ends and in between.
INSTANTIATE_TEST_SUITE_P (AnywhereOnTheControl,
                          TrimmerPress,
                          ::testing::Values (PressCase { 0.0, 26.0f, 1.0f },
                                             PressCase { 0.0, 26.0f, 50.0f },
                                             PressCase { 0.3, 26.0f, 16.0f },
                                             PressCase { 0.3, 2.0f, 45.0f },
                                             PressCase { 1.0, 50.0f, 50.0f },
                                             PressCase { 1.0, 26.0f, 2.0f }),
                          ::testing::PrintToStringParamName());

// A drag moves the value by its vertical distance over 250 pixels, starting from the current value
// and clamped to 0..1.
TEST (Trimmer, AVerticalDragTurnsItByTheDistanceOverTwoHundredFiftyPixels)
{
    ZeltoAudioProcessor processor;
    Trimmer trimmer ("OTA", "JFET");
    trimmer.setBounds (0, 0, size, size);
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.parameters, "NONLINEARITY", trimmer.slider);
    ProcessorHelpers::setPlain (processor, "NONLINEARITY", 0.0f);
    GestureRecorder gestures (ProcessorHelpers::parameter (processor, "NONLINEARITY"));

    // Up 125 from the press point: half the range, whatever the horizontal movement.
    SyntheticMouse::drag (trimmer.slider, { 26.0f, 40.0f }, { { 30.0f, 0.0f }, { 10.0f, -85.0f } });
    // From y 40 to -85 is 125 up, and 125 / 250 = 0.5. The horizontal moves to x 30 and x 10 add
    // nothing.
    EXPECT_NEAR (trimmer.slider.getValue(), 0.5, 1.0e-6);
    EXPECT_NEAR (ProcessorHelpers::plain (processor, "NONLINEARITY"), 0.5f, 1.0e-6f);
    EXPECT_EQ (gestures.begins(), 1);
    EXPECT_EQ (gestures.ends(), 1);

    // Down 50: a fifth of the range lower.
    SyntheticMouse::drag (trimmer.slider, { 26.0f, 10.0f }, { { 26.0f, 60.0f } });
    // From y 10 to 60 is 50 down: 50 / 250 = 0.2, so 0.5 - 0.2 = 0.3.
    EXPECT_NEAR (trimmer.slider.getValue(), 0.3, 1.0e-6);

    // Far past either end it stops at the end.
    SyntheticMouse::drag (trimmer.slider, { 26.0f, 10.0f }, { { 26.0f, 1000.0f } });
    // From y 10 to 1000 is 990 down, which would take 3.96 off, so the value stops at 0.
    EXPECT_EQ (trimmer.slider.getValue(), 0.0);
    // Each of the three drags is one gesture with one begin and one end.
    EXPECT_EQ (gestures.begins(), 3);
    EXPECT_EQ (gestures.ends(), 3);
}
