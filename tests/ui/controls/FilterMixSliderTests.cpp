/*
 * Tests FilterMixSlider, a horizontal control whose invisible slider covers the whole component
 * while the component paints a track, three filter-shape icons and a shadowed thumb. The
 * FilterMixGeometry functions are first checked alone against worked numbers. Rendered images are
 * then sampled against them: icon alpha against the SVG resource scaled by its opacity, and the
 * thumb, shadow and track against the theme's colours. The last tests check that a theme change
 * shows at the next paint, and that mouse input through a parameter attachment gives one host
 * gesture per press.
 */
#include "support/GestureRecorder.h"
#include "support/ProcessorHelpers.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "support/TestNames.h"
#include "ui/Resources.h"
#include "ui/ThemeManager.h"
#include "ui/controls/sliders/FilterMixSlider.h"
#include "ui/controls/sliders/InvisibleSliderLookAndFeel.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
// The editor's container: 280 wide, so the track runs from x 28 to x 252 and the icons' left
// edges lie on whole pixels (20, 132, 244).
constexpr int width = 280;
// The 12-pixel thumb centred at y 26 ends at y 32, so rows 33 to 35 hold its shadow.
constexpr int height = 36;

// Sets the value without notifying listeners and renders at once, so the image must come from
// paint reading the slider's current value.
juce::Image renderAt (FilterMixSlider& control, double value, const juce::String& name = {})
{
    control.slider.setValue (value, juce::dontSendNotification);
    return RenderHelper::renderComponent (control, width, height, name);
}

juce::Image fullOpacityIcon (int index)
{
    // A parse failure gives a null drawable and so an invalid Image, which the icon test stops on
    // with ASSERT_TRUE.
    auto drawable = Zelto::Resources::parseSvg (Zelto::Resources::toText (Zelto::Resources::filterShapeIcon (index)));
    // Rendered at 16 by 16 to match the icon box, so pixels compare one to one.
    return drawable != nullptr ? RenderHelper::renderDrawable (*drawable, 16, 16) : juce::Image();
}
} // namespace

TEST (FilterMixGeometry, PlacesTrackIconsAndThumbAlongEightTenthsOfTheWidth)
{
    using namespace FilterMixGeometry;

    // The track starts at 0.1 of 280 = 28 and is 0.8 of 280 = 224 wide; 5 high from y 23.5, it is
    // centred on y 26.
    EXPECT_EQ (trackBounds (280.0f), juce::Rectangle<float> (28.0f, 23.5f, 224.0f, 5.0f));

    // Each icon's left edge is 8 left of the thumb centre at value 0, 0.5 and 1: 28 - 8 = 20, 140
    // - 8 = 132, 252 - 8 = 244.
    EXPECT_EQ (iconBounds (0, 280.0f), juce::Rectangle<float> (20.0f, 0.0f, 16.0f, 16.0f));
    EXPECT_EQ (iconBounds (1, 280.0f), juce::Rectangle<float> (132.0f, 0.0f, 16.0f, 16.0f));
    EXPECT_EQ (iconBounds (2, 280.0f), juce::Rectangle<float> (244.0f, 0.0f, 16.0f, 16.0f));

    EXPECT_EQ (thumbCentre (280.0f, 0.0f), juce::Point<float> (28.0f, 26.0f));
    EXPECT_EQ (thumbCentre (280.0f, 1.0f), juce::Point<float> (252.0f, 26.0f));
    // At 0.5 the centre is (140, 26), and a 12-pixel square around it spans x 134 to 146 and y 20
    // to 32.
    EXPECT_EQ (thumbBounds (280.0f, 0.5f), juce::Rectangle<float> (134.0f, 20.0f, 12.0f, 12.0f));

    // A width of 100: the thumb's centre runs from 0.1 to 0.9 of the width.
    EXPECT_FLOAT_EQ (thumbCentre (100.0f, 0.0f).x, 10.0f);
    EXPECT_FLOAT_EQ (thumbCentre (100.0f, 1.0f).x, 90.0f);
}

TEST (FilterMixGeometry, IconOpacityFallsByTwoThirdsOverTheTrack)
{
    // The table fits opacity = 1 - 2/3 × |position - icon / 2|: at position 0, icon 2 is a
    // distance of 1 away, giving 1/3.
    const std::array<std::array<float, 3>, 3> expected { {
        { 1.0f, 2.0f / 3.0f, 1.0f / 3.0f }, // at 0
        { 2.0f / 3.0f, 1.0f, 2.0f / 3.0f }, // at 0.5
        { 1.0f / 3.0f, 2.0f / 3.0f, 1.0f }, // at 1
    } };

    // p of 0, 1 and 2 stands for positions 0, 0.5 and 1.
    for (int p = 0; p < 3; ++p)
        for (int icon = 0; icon < 3; ++icon)
            EXPECT_NEAR (FilterMixGeometry::iconOpacity (0.5f * (float) p, icon), expected[(size_t) p][(size_t) icon], 1.0e-6f)
                << "position " << 0.5f * (float) p << ", icon " << icon;
}

TEST (FilterMixSlider, IsAnInvisibleHorizontalSliderFromZeroToOneAtOneHalf)
{
    FilterMixSlider control;
    control.setBounds (0, 0, width, height);
    control.setVisible (true);

    EXPECT_EQ (control.slider.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (control.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (control.slider.getMinimum(), 0.0);
    EXPECT_EQ (control.slider.getMaximum(), 1.0);
    EXPECT_EQ (control.slider.getInterval(), 0.01);
    EXPECT_EQ (control.slider.getValue(), 0.5);
    // The invisible look and feel means the slider draws nothing, and every visible pixel comes
    // from the control's own paint.
    EXPECT_NE (dynamic_cast<InvisibleSliderLookAndFeel*> (&control.slider.getLookAndFeel()), nullptr);
    EXPECT_TRUE (control.slider.isVisible());
    // The slider fills the control, which is why any point picks it below.
    EXPECT_EQ (control.slider.getBounds(), control.getLocalBounds());
    EXPECT_TRUE (control.getTooltip().isEmpty());

    // The slider takes the mouse everywhere on the control.
    for (auto point : { juce::Point<int> (1, 1), juce::Point<int> (140, 8), juce::Point<int> (278, 34) })
        EXPECT_EQ (control.getComponentAt (point), &control.slider);
}

namespace
{
// A slider value and the opacity each of the three icons must show at it.
struct IconCase
{
    const char* name;
    double value;
    std::array<float, 3> opacities; // low-pass, band-pass, high-pass
};

// PrintToStringParamName uses this, so each instance is named by c.name.
void PrintTo (const IconCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class FilterMixIcons : public ::testing::TestWithParam<IconCase>
{
};

// Each icon must be the resource drawn in its 16-pixel box, with every pixel's alpha scaled by
// the icon's opacity.
TEST_P (FilterMixIcons, FadeWithTheDistanceFromTheThumb)
{
    FilterMixSlider control;
    const auto image = renderAt (control, GetParam().value);

    for (int icon = 0; icon < 3; ++icon)
    {
        SCOPED_TRACE ("icon " + juce::String (icon));
        const auto reference = fullOpacityIcon (icon);
        ASSERT_TRUE (reference.isValid());

        const auto opacity = GetParam().opacities[(size_t) icon];
        // Gives 20, 132 and 244, the same left edges the geometry test checks.
        const int left = 20 + 112 * icon;
        double referenceSum = 0.0, actualSum = 0.0;

        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const auto expected = reference.getPixelAt (x, y);
                const auto actual = image.getPixelAt (left + x, y);
                referenceSum += expected.getAlpha();
                actualSum += actual.getAlpha();

                // Two alpha steps of 255 allow for rounding when the alpha is scaled.
                EXPECT_NEAR (actual.getAlpha(), expected.getAlpha() * opacity, 2.0) << "at " << x << ", " << y;

                // Colour is checked only where alpha exceeds 32; fainter pixels are left out of
                // the white check.
                if (actual.getAlpha() > 32)
                {
                    EXPECT_TRUE (RenderHelper::isWhite (actual)) << "at " << x << ", " << y;
                }
            }

        // Without this, an empty reference would make the ratio below divide by zero.
        ASSERT_GT (referenceSum, 0.0);
        // The summed alpha must fall by the icon's opacity to within 1%, which also catches a
        // uniform shift that the per-pixel tolerance lets through.
        EXPECT_NEAR (actualSum / referenceSum, opacity, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P (AtBothEndsAndTheMiddle,
                          FilterMixIcons,
                          ::testing::Values (IconCase { "AtZero", 0.0, { 1.0f, 2.0f / 3.0f, 1.0f / 3.0f } },
                                             IconCase { "AtOneHalf", 0.5, { 2.0f / 3.0f, 1.0f, 2.0f / 3.0f } },
                                             IconCase { "AtOne", 1.0, { 1.0f / 3.0f, 2.0f / 3.0f, 1.0f } }),
                          ::testing::PrintToStringParamName());

namespace
{
// The theme index, the slider value, and the thumb centre x expected from 28 + 224 × value.
struct ThumbCase
{
    int theme;
    double value;
    int centreX;
};

// Names each instance from the theme name, "At" and the value, passed through testName.
void PrintTo (const ThumbCase& c, std::ostream* os) { *os << testName (juce::String (ThemeManager::kThemes[c.theme].name) + "At" + juce::String (c.value)); }
} // namespace

class FilterMixThumb : public ::testing::TestWithParam<ThumbCase>
{
};

TEST_P (FilterMixThumb, IsAShadowedCircleInTheThemesControlColourOnTheTrack)
{
    // The theme is set before the control is built and rendered.
    ThemeManager::getInstance().setTheme (GetParam().theme);
    const auto thumbColour = ThemeManager::kThemes[GetParam().theme].controlColour;
    // Black at 0.3: 76.5 rounds to the even 76.
    const auto trackColour = juce::Colour (0x4C000000);

    FilterMixSlider control;
    const auto image = renderAt (control, GetParam().value);
    // The six sampled pixels lie at most 4 from (cx, 26), inside the 6-pixel radius; with a
    // tolerance of 1 each must be the thumb colour.
    const auto cx = GetParam().centreX;

    // The four pixels around the centre lie wholly inside the 12-pixel circle centred at y 26.
    for (auto [x, y] : { std::pair (cx - 1, 25), std::pair (cx, 25), std::pair (cx - 1, 26), std::pair (cx, 26), std::pair (cx - 4, 26), std::pair (cx + 3, 26) })
        EXPECT_TRUE (RenderHelper::pixelMatches (image, x, y, thumbColour, 1));

    // Below the thumb (which ends at y 32) lies its soft shadow: translucent black.
    const auto shadow = image.getPixelAt (cx, 33);
    // The shadow is neither absent, at alpha 0, nor solid, at alpha 128 or above.
    EXPECT_GT (shadow.getAlpha(), 0);
    EXPECT_LT (shadow.getAlpha(), 128);
    EXPECT_LE (shadow.getBrightness(), 0.05f);

    // Far from the thumb only the track shows, and nothing above or below it.
    for (auto x : { 40, 140, 240 })
        if (std::abs (x - cx) > 20)
        {
            // The track spans y 23.5 to 28.5, so rows 24 and 27 lie wholly inside it while rows 21
            // and 30 lie outside; points within 20 of the thumb are skipped because thumb or
            // shadow cover them.
            EXPECT_TRUE (RenderHelper::pixelMatches (image, x, 24, trackColour, 1));
            EXPECT_TRUE (RenderHelper::pixelMatches (image, x, 27, trackColour, 1));
            EXPECT_TRUE (RenderHelper::pixelMatches (image, x, 21, juce::Colours::transparentBlack, 0));
            EXPECT_TRUE (RenderHelper::pixelMatches (image, x, 30, juce::Colours::transparentBlack, 0));
        }

    // No background: the corners stay transparent.
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 0, 0, juce::Colours::transparentBlack, 0));
    // The bottom-right corner is the last pixel, at (279, 35).
    EXPECT_TRUE (RenderHelper::pixelMatches (image, width - 1, height - 1, juce::Colours::transparentBlack, 0));
}

// The centres follow 28 + 224 × value: 28 at 0, 140 at 0.5 and 252 at 1.
INSTANTIATE_TEST_SUITE_P (InEveryTheme,
                          FilterMixThumb,
                          ::testing::Values (ThumbCase { 0, 0.0, 28 },
                                             ThumbCase { 0, 1.0, 252 },
                                             ThumbCase { 1, 0.0, 28 },
                                             ThumbCase { 1, 1.0, 252 },
                                             ThumbCase { 2, 0.0, 28 },
                                             ThumbCase { 2, 0.5, 140 },
                                             ThumbCase { 2, 1.0, 252 }),
                          ::testing::PrintToStringParamName());

// The same control is painted before and after setTheme, so paint must read the current theme
// rather than one kept at construction.
TEST (FilterMixSlider, ShowsAThemeChangeAtTheNextPaint)
{
    FilterMixSlider control;
    const auto before = renderAt (control, 0.5);

    ThemeManager::getInstance().setTheme (2);
    const auto after = renderAt (control, 0.5);

    // Expects theme 0's colour first, so this test relies on theme 0 being current when it starts.
    EXPECT_TRUE (RenderHelper::pixelMatches (before, 140, 26, ThemeManager::kThemes[0].controlColour, 1));
    EXPECT_TRUE (RenderHelper::pixelMatches (after, 140, 26, ThemeManager::kThemes[2].controlColour, 1));
}

TEST (FilterMixSlider, APressJumpsToThePointerAndADragIsOneGesture)
{
    ZeltoAudioProcessor processor;
    FilterMixSlider control;
    control.setBounds (0, 0, width, height);
    // Ties the slider to the processor's MIX parameter, so presses and drags reach the parameter
    // as gestures.
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.parameters, "MIX", control.slider);
    GestureRecorder gestures (ProcessorHelpers::parameter (processor, "MIX"));

    // The press lies left of the track's start at x 28, and the drag ends at x 60, well short of
    // the 140 midpoint; the helper releases the button afterwards.
    SyntheticMouse::drag (control.slider, { 2.0f, 18.0f }, { { 20.0f, 18.0f }, { 60.0f, 30.0f } });
    EXPECT_EQ (gestures.begins(), 1);
    EXPECT_EQ (gestures.ends(), 1);
    // Every value change must fall between a begin and an end.
    EXPECT_EQ (gestures.valueChangesOutsideGestures(), 0);

    // Left of the middle, and further right than the press near the left edge.
    const auto dragged = control.slider.getValue();
    EXPECT_GT (dragged, 0.05);
    EXPECT_LT (dragged, 0.5);
    // The processor's plain value equals the slider's, so the attachment passed the drag through.
    EXPECT_FLOAT_EQ (ProcessorHelpers::plain (processor, "MIX"), (float) dragged);

    SyntheticMouse::press (control.slider, { 278.0f, 18.0f });
    // Checked before the release, so the value jumps at the press itself.
    EXPECT_GT (control.slider.getValue(), 0.95);
    SyntheticMouse::release (control.slider, { 278.0f, 18.0f }, { 278.0f, 18.0f });
    // The second press makes a second begin and end pair, so gestures are not merged.
    EXPECT_EQ (gestures.begins(), 2);
    EXPECT_EQ (gestures.ends(), 2);
}
