/*
 * Checks the vertical fader: the VerticalSliderGeometry layout functions, its slider's range, its
 * painted pixels in every theme, its one-decimal readout, tooltip lookup and mouse drags on an
 * attached parameter. Geometry is tested on plain numbers. Pixel and readout tests set the shared
 * ThemeManager theme, render at 60 x 280 through render and look at single pixels, or compare the
 * readout zone with a reference drawn by ReadoutReference. Drag tests bind the slider to a
 * processor parameter with a SliderAttachment and check both the final parameter value and the
 * gestures GestureRecorder saw.
 */
#include "support/GestureRecorder.h"
#include "support/ProcessorHelpers.h"
#include "support/ReadoutReference.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "ui/ThemeManager.h"
#include "ui/Typography.h"
#include "ui/controls/sliders/VerticalSlider.h"

#include <gtest/gtest.h>

namespace
{
// The editor's fader container.
constexpr int width = 60;
constexpr int height = 280;

// With W 60 and H 280: the track runs from y 0 to 280 - 16.8 - 6 = 257.2, x 27.5 to 32.5;
// its centre is at y 128.6; the readout zone starts at y 263.2.

juce::Image render (VerticalSlider& fader, double value, const juce::String& name = {})
{
    // sendNotificationSync runs the slider's listeners before returning, so anything they change
    // is in place when the image is painted.
    fader.setVisible (true);
    fader.slider.setValue (value, juce::sendNotificationSync);
    return RenderHelper::renderComponent (fader, width, height, name);
}
} // namespace

TEST (VerticalSliderGeometry, TrackFillThumbAndReadout)
{
    using namespace VerticalSliderGeometry;

    // The track is 5 wide, centred on x 30 (27.5 to 32.5), and ends 6 above the 16.8-high readout.
    // At proportion 1 the 12 x 12 thumb is centred on the track's top, so it starts at y -6. The
    // centre mark is 9 wide and 1 high, centred on centreY.
    EXPECT_FLOAT_EQ (readoutHeight, 16.8f);
    EXPECT_EQ (track (60, 280), juce::Rectangle<float> (27.5f, 0.0f, 5.0f, 280.0f - 16.8f - 6.0f));
    EXPECT_FLOAT_EQ (centreY (280), 0.5f * (280.0f - 16.8f - 6.0f));
    EXPECT_EQ (thumb (60, 280, 1.0f), juce::Rectangle<float> (24.0f, -6.0f, 12.0f, 12.0f));
    EXPECT_EQ (centreMark (60, 280), juce::Rectangle<float> (25.5f, centreY (280) - 0.5f, 9.0f, 1.0f));
    EXPECT_EQ (readout (60, 280), juce::Rectangle<float> (0.0f, 280.0f - 16.8f, 60.0f, 16.8f));
    EXPECT_EQ (trackColour(), juce::Colour (0x4C000000));

    // The fill runs from the centre to the thumb, up above the middle and down below it.
    struct Case
    {
        float proportion;
        bool drawn;
        float top, length;
    };

    // A track 100 long (H 122.8): a proportion step of 0.01 is one unit.
    for (const auto& c : { Case { 0.5f, false, 0, 0 },
                           Case { 0.505f, false, 0, 0 },
                           Case { 0.495f, false, 0, 0 },
                           Case { 0.51f, true, 49.0f, 1.0f },
                           Case { 0.75f, true, 25.0f, 25.0f },
                           Case { 0.25f, true, 50.0f, 25.0f },
                           Case { 1.0f, true, 0.0f, 50.0f },
                           Case { 0.0f, true, 50.0f, 50.0f } })
    {
        SCOPED_TRACE (c.proportion);
        // Width 40 puts the track at 20 - 2.5 = 17.5. At 0.75 the thumb is at 100 x 0.25 = 25, so
        // the fill runs from 25 down to the centre at 50, 25 long.
        const auto filled = fill (40.0f, 122.8f, c.proportion);
        // ASSERT stops the case before the optional is dereferenced when it has no value.
        ASSERT_EQ (filled.has_value(), c.drawn);

        if (c.drawn)
        {
            EXPECT_NEAR (filled->getY(), c.top, 1.0e-3f);
            EXPECT_NEAR (filled->getHeight(), c.length, 1.0e-3f);
            EXPECT_FLOAT_EQ (filled->getX(), 17.5f);
            EXPECT_FLOAT_EQ (filled->getWidth(), 5.0f);
        }
    }
}

TEST (VerticalSlider, SliderIsALinearVerticalFaderCoveringTheControl)
{
    // Default value 0 is the middle of the -20 to 20 range. Steps are 0.1.
    VerticalSlider fader;
    fader.setBounds (0, 0, width, height);

    EXPECT_EQ (fader.slider.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (fader.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (fader.slider.getMinimum(), -20.0);
    EXPECT_EQ (fader.slider.getMaximum(), 20.0);
    EXPECT_EQ (fader.slider.getInterval(), 0.1);
    EXPECT_EQ (fader.slider.getValue(), 0.0);
    EXPECT_TRUE (fader.slider.isVisible());
    EXPECT_EQ (fader.slider.getBounds(), fader.getLocalBounds());
}

//==============================================================================
// Pixels of the painted fader, each in a table row: where the fill, the thumb, the bare track
// and the centre mark must show for a value, in each theme.
namespace
{
// What one painted pixel should show.
enum class Expect
{
    control, // the theme's control colour
    track, // black at 0.3 (0x4C)
    centreMark, // the control colour at 0.35 (0x59), row 128 covered 0.9 by the mark at 128.1 ... 129.1
    nothing
};

struct FaderPixelCase
{
    const char* name;
    double value;
    juce::Point<int> pixel;
    Expect expect;
};

void PrintTo (const FaderPixelCase& c, std::ostream* os) { *os << c.name; }
} // namespace

// Combines a theme index with a pixel case, so every case runs in every theme.
class VerticalSliderPixels : public ::testing::TestWithParam<std::tuple<int, FaderPixelCase>>
{
};

TEST_P (VerticalSliderPixels, ShowTheValue)
{
    const auto [themeIndex, c] = GetParam();
    ThemeManager::getInstance().setTheme (themeIndex);
    const auto& theme = ThemeManager::kThemes[themeIndex];

    VerticalSlider fader;
    const auto image = render (fader, c.value);
    const auto actual = image.getPixelAt (c.pixel.x, c.pixel.y);

    switch (c.expect)
    {
        case Expect::control:
            // Tolerance 0: these pixels lie wholly inside the fill or thumb, so the exact control
            // colour is required.
            EXPECT_TRUE (RenderHelper::pixelMatches (image, c.pixel.x, c.pixel.y, theme.controlColour, 0));
            break;
        case Expect::track:
            EXPECT_TRUE (RenderHelper::pixelMatches (image, c.pixel.x, c.pixel.y, juce::Colour (0x4C000000), 0));
            break;
        case Expect::centreMark:
            // 0.9 x 0x59 is about 80. The colour is then checked as the control colour at the
            // alpha actually measured.
            EXPECT_NEAR (actual.getAlpha(), 0.9 * 0x59, 3.0);
            EXPECT_TRUE (RenderHelper::pixelMatches (image, c.pixel.x, c.pixel.y, theme.controlColour.withAlpha (actual.getAlpha()), 3));
            break;
        case Expect::nothing:
            // The pixel must be fully transparent. On failure its colour is printed.
            EXPECT_EQ (actual.getAlpha(), 0) << actual.toDisplayString (true);
            break;
    }
}

// At +10 dB the thumb is at y 64.3, at -10 dB at 192.9, at 0 dB at the centre 128.6; the thumb
// spans x 24 to 36, the track x 27.5 to 32.5.
INSTANTIATE_TEST_SUITE_P (
    Pixels,
    VerticalSliderPixels,
    ::testing::Combine (
        ::testing::Range (0, ThemeManager::numThemes),
        ::testing::Values (
            FaderPixelCase { "AboveCentreFilledUpwards", 10.0, { 30, 96 }, Expect::control },
            FaderPixelCase { "AboveCentreBareBelow", 10.0, { 30, 160 }, Expect::track },
            FaderPixelCase { "AboveCentreThumb", 10.0, { 25, 64 }, Expect::control },
            FaderPixelCase { "AboveCentreMark", 10.0, { 26, 128 }, Expect::centreMark },
            FaderPixelCase { "AboveCentreBeside", 10.0, { 40, 96 }, Expect::nothing },
            FaderPixelCase { "BelowCentreFilledDownwards", -10.0, { 30, 160 }, Expect::control },
            FaderPixelCase { "BelowCentreBareAbove", -10.0, { 30, 96 }, Expect::track },
            FaderPixelCase { "BelowCentreThumb", -10.0, { 25, 192 }, Expect::control },
            FaderPixelCase { "MiddleNoFillAbove", 0.0, { 30, 96 }, Expect::track },
            FaderPixelCase { "MiddleNoFillBelow", 0.0, { 30, 160 }, Expect::track },
            FaderPixelCase { "MiddleThumb", 0.0, { 25, 128 }, Expect::control },
            FaderPixelCase { "MaximumThumbOnTheTopEdge", 20.0, { 25, 0 }, Expect::control },
            FaderPixelCase { "MaximumFilledToTheTop", 20.0, { 30, 20 }, Expect::control },
            FaderPixelCase { "MinimumThumbAtTheBottom", -20.0, { 25, 257 }, Expect::control },
            FaderPixelCase { "MinimumFilledToTheBottom", -20.0, { 30, 240 }, Expect::control })),
    [] (const auto& param)
    { return juce::String (ThemeManager::kThemes[std::get<0> (param.param)].name).toStdString() + std::get<1> (param.param).name; });

//==============================================================================
namespace
{
// The theme, value and text the readout must show. Themes are spread over the cases rather than
// combined with them.
struct FaderReadoutCase
{
    const char* name;
    int theme;
    double value;
    const char* expectedText;
};

void PrintTo (const FaderReadoutCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class VerticalSliderReadout : public ::testing::TestWithParam<FaderReadoutCase>
{
};

TEST_P (VerticalSliderReadout, ShowsOneDecimalUnderTheTrack)
{
    const auto& c = GetParam();
    ThemeManager::getInstance().setTheme (c.theme);
    const auto& theme = ThemeManager::kThemes[c.theme];

    VerticalSlider fader;
    const auto image = render (fader, c.value, juce::String ("fader-readout-") + c.name);

    // The same zone that readout (60, 280) gives: full width, the bottom 16.8.
    const juce::Rectangle<float> zone { 0.0f, (float) height - 16.8f, (float) width, 16.8f };
    const auto font = juce::Font (Zelto::Typography::latoBold()).withHeight (14.0f);
    // Draws the expected text with the theme's value colour and shadow alpha, as the readout
    // should look.
    const auto expected = ReadoutReference::draw (width, height, c.expectedText, font, zone, theme.valueTextColour, theme.textShadowAlpha);

    // At the minimum the thumb's shadow reaches y 270: compare below it.
    const juce::Rectangle<int> area { 0, 270, width, height - 270 };
    // Requires more than 20 inked pixels, so an empty reference cannot match an empty readout.
    ASSERT_GT (ReadoutReference::inkedPixels (expected, area), 20);
    // The readout must match the reference pixel for pixel in the compared area.
    EXPECT_EQ (ReadoutReference::differingPixels (image, expected, area), 0);
}

INSTANTIATE_TEST_SUITE_P (Texts,
                          VerticalSliderReadout,
                          ::testing::Values (FaderReadoutCase { "Zero", 0, 0.0, "0.0" },
                                             FaderReadoutCase { "Positive", 1, 12.5, "12.5" },
                                             FaderReadoutCase { "Maximum", 2, 20.0, "20.0" },
                                             FaderReadoutCase { "Negative", 0, -3.7, "-3.7" },
                                             FaderReadoutCase { "Minimum", 1, -20.0, "-20.0" }),
                          [] (const auto& param)
                          { return std::string (param.param.name); });

TEST (VerticalSlider, TooltipIsFoundUnderTheMouse)
{
    VerticalSlider fader;
    fader.setVisible (true);
    fader.setBounds (0, 0, width, height);
    fader.setTooltip ("Input drive level");

    // Point (30, 100) is on the slider, which covers the whole fader. The fader's tooltip text
    // must therefore come back from the component under the mouse, not only from the fader.
    auto* under = dynamic_cast<juce::TooltipClient*> (fader.getComponentAt (juce::Point<int> { 30, 100 }));
    ASSERT_NE (under, nullptr);
    EXPECT_EQ (under->getTooltip(), "Input drive level");
}

//==============================================================================
// The mouse is the framework's linear vertical slider over the whole control: a press sets the
// value at the mouse, within the slider's own track, which is the control's height less the
// framework's thumb radius (12 here) at each end: y 12 is the maximum, y 268 the minimum.
namespace
{
// Where the press lands, the y of each drag step, the parameter value expected at the end, and
// whether shift is held from the middle step on.
struct FaderDragCase
{
    const char* name;
    const char* parameterId;
    float pressY;
    std::vector<float> dragYs;
    float expectedDb;
    bool shiftMidway;
};

void PrintTo (const FaderDragCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class VerticalSliderDrag : public ::testing::TestWithParam<FaderDragCase>
{
};

TEST_P (VerticalSliderDrag, ReachesTheParameterAsOneGesture)
{
    const auto& c = GetParam();
    ZeltoAudioProcessor processor;
    auto& parameter = ProcessorHelpers::parameter (processor, c.parameterId);

    VerticalSlider fader;
    fader.setVisible (true);
    fader.setBounds (0, 0, width, height);
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.parameters, c.parameterId, fader.slider);
    GestureRecorder gestures (parameter);

    const juce::Point<float> press { 30.0f, c.pressY };
    // Makes sure the press reaches the slider rather than some other child, so the drag goes
    // through the attachment.
    auto* target = fader.getComponentAt (press.toInt());
    ASSERT_EQ (target, &fader.slider);

    // With two drag steps, step 0 has no shift and step 1 has it. The release passes the step
    // count, so it holds shift too when shiftMidway is set.
    const auto modsAt = [&] (size_t step)
    { return c.shiftMidway && step >= c.dragYs.size() / 2 ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys(); };

    // Each drag and the release carry the press point, so all of them are one drag from that
    // press.
    SyntheticMouse::press (*target, press);
    for (size_t i = 0; i < c.dragYs.size(); ++i)
        SyntheticMouse::dragTo (*target, press, { 30.0f, c.dragYs[i] }, modsAt (i));
    SyntheticMouse::release (*target, press, { 30.0f, c.dragYs.back() }, modsAt (c.dragYs.size()));

    EXPECT_NEAR (ProcessorHelpers::plain (processor, c.parameterId), c.expectedDb, 1.0e-4);
    // Every case expects the same outline, so holding shift midway or dragging past an end must
    // not change what the recorder sees.
    EXPECT_EQ (gestures.outline(), "(v)");
}

// The slider's track runs y 12 to 268, 256 pixels for 40 dB, and the value follows the last y. For
// example, y 76 gives (268 - 76) / 256 = 0.75, so -20 + 30 = 10, and y 132.96 gives 135.04 / 256 x
// 40 - 20 = 1.1. Points past either end clamp to 20 or -20.
INSTANTIATE_TEST_SUITE_P (
    Drags,
    VerticalSliderDrag,
    ::testing::Values (
        FaderDragCase { "DriveFromTheMiddleUp", "DRIVE", 140.0f, { 120.0f, 76.0f }, 10.0f, false },
        FaderDragCase { "DriveFromTheMiddleUpShiftPressed", "DRIVE", 140.0f, { 120.0f, 76.0f }, 10.0f, true },
        FaderDragCase { "DriveBeyondTheTop", "DRIVE", 140.0f, { 12.0f, -60.0f }, 20.0f, false },
        FaderDragCase { "OutputDown", "OUTPUT", 140.0f, { 180.0f, 204.0f }, -10.0f, false },
        FaderDragCase { "OutputBeyondTheBottom", "OUTPUT", 200.0f, { 268.0f, 400.0f }, -20.0f, true },
        FaderDragCase { "OutputToAQuarterStep", "OUTPUT", 100.0f, { 268.0f, 132.96f }, 1.1f, false }),
    [] (const auto& param)
    { return std::string (param.param.name); });
