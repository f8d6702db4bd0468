/*
 * Tests RotaryKnob, a component holding a rotary juce::Slider whose dial, value arc, dot and text
 * readout are drawn in two size classes. RotaryKnobGeometry is checked directly against worked
 * numbers. Renders at the editor's knob sizes are then sampled at points computed with the same
 * formulas: the dot and arc ends in the theme colour, and no arc when its radius is not positive.
 * The readout is compared pixel for pixel with a drawn reference. The last tests attach the slider
 * to processor parameters and check that each drag moves the value by the expected amount inside
 * one gesture.
 */
#include "support/GestureRecorder.h"
#include "support/ProcessorHelpers.h"
#include "support/ReadoutReference.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "ui/ThemeManager.h"
#include "ui/controls/knobs/RotaryKnob.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Kept as plain ints so cases can also hold values outside the enum, such as 7 and -1.
constexpr int large = (int) UiScale::SizeClass::Large;
constexpr int small = (int) UiScale::SizeClass::Small;

// Any value but Large is named Small.
const char* sizeName (int sizeClass) { return sizeClass == large ? "Large" : "Small"; }

// The knob sizes of the editor: cutoff, and the six modulation knobs.
juce::Point<int> editorSize (int sizeClass) { return sizeClass == large ? juce::Point<int> { 240, 240 } : juce::Point<int> { 80, 100 }; }

// Every render in this file goes through here, with the knob made visible first.
juce::Image render (RotaryKnob& knob, int width, int height, const juce::String& name = {})
{
    knob.setVisible (true);
    return RenderHelper::renderComponent (knob, width, height, name);
}

// The pixel holding a point.
juce::Point<int> pixelAt (juce::Point<float> p) { return { (int) std::floor (p.x), (int) std::floor (p.y) }; }

// A point of the dial: `degrees` clockwise from twelve o'clock, at `radius` from the centre.
juce::Point<float> onDial (juce::Point<float> centre, float radius, float degrees)
{
    // Converted to radians for sin and cos.
    const auto radians = juce::degreesToRadians (degrees);
    // Screen y grows downward, hence the minus: at 90 degrees the point is (centre.x + radius,
    // centre.y), at 180 it is straight below the centre.
    return { centre.x + radius * std::sin (radians), centre.y - radius * std::cos (radians) };
}
} // namespace

//==============================================================================
TEST (RotaryKnobGeometry, SizeClassConstants)
{
    struct Case
    {
        int sizeClass;
        float pointerWidth, dotRadius, dotDiameter, arcStroke, fontHeight, zoneHeight;
    };

    // Any value other than Large draws as Small.
    for (const auto& c : { Case { large, 6.0f, 9.0f, 18.0f, 12.0f, 22.0f, 33.0f },
                           Case { small, 2.5f, 6.0f, 12.0f, 5.0f, 14.0f, 21.0f },
                           Case { 7, 2.5f, 6.0f, 12.0f, 5.0f, 14.0f, 21.0f },
                           Case { -1, 2.5f, 6.0f, 12.0f, 5.0f, 14.0f, 21.0f } })
    {
        // Traces the size class, so a failure shows which case broke.
        SCOPED_TRACE (c.sizeClass);
        const auto sizes = RotaryKnobGeometry::constantsFor (c.sizeClass);
        EXPECT_EQ (sizes.pointerWidth, c.pointerWidth);
        EXPECT_EQ (sizes.dotRadius, c.dotRadius);
        EXPECT_EQ (sizes.dotDiameter, c.dotDiameter);
        EXPECT_EQ (sizes.arcStrokeWidth, c.arcStroke);
        EXPECT_EQ (sizes.readoutFontHeight, c.fontHeight);
        EXPECT_EQ (sizes.readoutZoneHeight, c.zoneHeight);
    }
}

TEST (RotaryKnobGeometry, DialHangsFromTheTopAndUsesTheSmallerSide)
{
    struct Case
    {
        juce::Rectangle<float> area;
        int sizeClass;
        float radius, arcRadius, cx, cy;
    };

    // Radius is 0.42 of the smaller side, e.g. 0.42 × 240 = 100.8; the arc radius is that less dot
    // radius and pointer width (15 Large, 8.5 Small), so 85.8; the centre is mid-width and one
    // radius down from the area's top, e.g. 20 + 42 = 62; a 30-unit Large knob gets 12.6 - 15 =
    // -2.4.
    for (const auto& c : { Case { { 0, 0, 240, 240 }, large, 100.8f, 85.8f, 120.0f, 100.8f },
                           Case { { 0, 0, 80, 100 }, small, 33.6f, 25.1f, 40.0f, 33.6f },
                           Case { { 0, 0, 300, 100 }, large, 42.0f, 27.0f, 150.0f, 42.0f },
                           Case { { 10, 20, 100, 300 }, small, 42.0f, 33.5f, 60.0f, 62.0f },
                           Case { { 0, 0, 30, 30 }, large, 12.6f, -2.4f, 15.0f, 12.6f } })
    {
        SCOPED_TRACE (c.area.toString());
        const auto dial = RotaryKnobGeometry::dialFor (c.area, c.sizeClass);
        EXPECT_NEAR (dial.radius, c.radius, 1.0e-4f);
        EXPECT_NEAR (dial.arcRadius, c.arcRadius, 1.0e-4f);
        EXPECT_NEAR (dial.centre.x, c.cx, 1.0e-4f);
        EXPECT_NEAR (dial.centre.y, c.cy, 1.0e-4f);
    }

    // The zone is the bottom zoneHeight rows across the full width: 240 - 33 = 207 and 100 - 21 =
    // 79.
    EXPECT_EQ (RotaryKnobGeometry::readoutZone (240, 240, large), juce::Rectangle<float> (0, 207, 240, 33));
    EXPECT_EQ (RotaryKnobGeometry::readoutZone (80, 100, small), juce::Rectangle<float> (0, 79, 80, 21));
}

TEST (RotaryKnob, SliderIsARotaryDialWithTheDefaultSweep)
{
    RotaryKnob knob (UiScale::SizeClass::Large);

    EXPECT_EQ (knob.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (knob.slider.getMinimum(), 0.0);
    EXPECT_EQ (knob.slider.getMaximum(), 1.0);
    EXPECT_EQ (knob.slider.getInterval(), 0.01);
    EXPECT_EQ (knob.slider.getValue(), 0.5);
    // 1.2π and 2.8π are 216 and 504 degrees, a sweep of 288 degrees.
    EXPECT_NEAR (knob.slider.getRotaryParameters().startAngleRadians, 1.2 * juce::MathConstants<double>::pi, 1.0e-5);
    EXPECT_NEAR (knob.slider.getRotaryParameters().endAngleRadians, 2.8 * juce::MathConstants<double>::pi, 1.0e-5);
    EXPECT_TRUE (knob.slider.isVisible());
    EXPECT_EQ (knob.slider.getParentComponent(), &knob);

    // The slider follows the knob's bounds exactly.
    knob.setBounds (0, 0, 120, 90);
    EXPECT_EQ (knob.slider.getBounds(), juce::Rectangle<int> (0, 0, 120, 90));
}

//==============================================================================
// The dot stands at 216 degrees at the minimum and 504 (144) at the maximum, in the theme's
// control colour; the value arc covers the background arc only at the maximum.
namespace
{
// One theme, size class and end of the range.
struct DotCase
{
    int theme;
    int sizeClass;
    bool atMaximum;
};

void PrintTo (const DotCase& c, std::ostream* os)
{
    *os << ThemeManager::kThemes[c.theme].name << sizeName (c.sizeClass) << (c.atMaximum ? "Max" : "Min");
}
} // namespace

class RotaryKnobDot : public ::testing::TestWithParam<DotCase>
{
};

TEST_P (RotaryKnobDot, StandsAtTheEndOfTheSweepInTheControlColour)
{
    const auto& c = GetParam();
    ThemeManager::getInstance().setTheme (c.theme);
    const auto controlColour = ThemeManager::kThemes[c.theme].controlColour;

    RotaryKnob knob ((UiScale::SizeClass) c.sizeClass);
    // The value is set with a synchronous notification, so listeners have run before the render.
    knob.slider.setValue (c.atMaximum ? 1.0 : 0.0, juce::sendNotificationSync);

    const auto size = editorSize (c.sizeClass);
    const auto image = render (knob, size.x, size.y, juce::String ("knob-dot-") + ::testing::PrintToString (c));

    // 0.42 of the smaller side, less dot radius and pointer width.
    const auto radius = 0.42f * (float) juce::jmin (size.x, size.y);
    // The same arc-radius rule that dialFor is checked against above.
    const auto arcRadius = radius - (c.sizeClass == large ? 15.0f : 8.5f);
    const juce::Point<float> centre { 0.5f * (float) size.x, radius };

    // The dot is sampled on the arc at 216 degrees for the minimum and 504 for the maximum.
    const auto dot = pixelAt (onDial (centre, arcRadius, c.atMaximum ? 504.0f : 216.0f));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, dot.x, dot.y, controlColour, 0));

    // Twelve o'clock lies on the arc, away from pointer and dot.
    const auto top = pixelAt (onDial (centre, arcRadius, 0.0f));
    // At twelve o'clock the arc is the control colour only when the value arc covers it, at the
    // maximum; at the minimum it is the translucent black background arc.
    EXPECT_TRUE (RenderHelper::pixelMatches (image, top.x, top.y, c.atMaximum ? controlColour : juce::Colour (0x4D000000), 0));

    // The other end of the sweep: under the value arc at the maximum, bare background arc at the minimum.
    const auto otherEnd = pixelAt (onDial (centre, arcRadius, c.atMaximum ? 216.0f : 504.0f));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, otherEnd.x, otherEnd.y, c.atMaximum ? controlColour : juce::Colour (0x4D000000), 0));
}

// Two sizes and two ends per theme, so four cases per theme.
std::vector<DotCase> dotCases()
{
    std::vector<DotCase> cases;
    for (int theme = 0; theme < ThemeManager::numThemes; ++theme)
        for (auto sizeClass : { large, small })
            for (auto atMaximum : { false, true })
                cases.push_back ({ theme, sizeClass, atMaximum });
    return cases;
}

INSTANTIATE_TEST_SUITE_P (ThemesSizesEnds, RotaryKnobDot, ::testing::ValuesIn (dotCases()), [] (const auto& param)
                          { return ::testing::PrintToString (param.param); });

//==============================================================================
// A square knob whose arc radius comes out zero or negative draws neither arc: below 35.7
// units for Large (0.42 s = 15) and 20.2 for Small (0.42 s = 8.5).
namespace
{
// A square side and whether a background arc must appear at it.
struct KnobArcCase
{
    int sizeClass;
    int side;
    bool drawsArc;
};

void PrintTo (const KnobArcCase& c, std::ostream* os) { *os << sizeName (c.sizeClass) << c.side; }
} // namespace

class RotaryKnobArc : public ::testing::TestWithParam<KnobArcCase>
{
};

TEST_P (RotaryKnobArc, IsDrawnOnlyWhenItsRadiusIsPositive)
{
    const auto& c = GetParam();
    RotaryKnob knob ((UiScale::SizeClass) c.sizeClass);

    // The background arc in a colour nothing else uses, pointer and dot transparent so that
    // they hide nothing; at the minimum there is no value arc.
    const juce::Colour marker { 0xFF00FF00 };
    // A green used by nothing else marks the background arc, and the thumb colour is set
    // transparent.
    knob.slider.setColour (juce::Slider::rotarySliderOutlineColourId, marker);
    knob.slider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    knob.slider.setValue (0.0, juce::sendNotificationSync);

    const auto image = render (knob, c.side, c.side, juce::String ("knob-arc-") + ::testing::PrintToString (c));

    // Antialiased arc pixels blend with their surroundings, so the match is a loose green test
    // rather than exact equality.
    const auto arcPixels = RenderHelper::countPixels (image, [] (juce::Colour p)
                                                      { return p.getAlpha() > 200 && p.getGreen() > 100 && p.getRed() < 60 && p.getBlue() < 60; });

    if (c.drawsArc)
        EXPECT_GT (arcPixels, 0);
    else
        EXPECT_EQ (arcPixels, 0);
}

// Each pair straddles the threshold: for Large, 0.42 × 35 - 15 = -0.3 draws nothing while 0.42 ×
// 36 - 15 = 0.12 draws.
INSTANTIATE_TEST_SUITE_P (Sizes, RotaryKnobArc, ::testing::Values (KnobArcCase { large, 30, false }, KnobArcCase { large, 35, false }, KnobArcCase { large, 36, true }, KnobArcCase { large, 60, true }, KnobArcCase { small, 16, false }, KnobArcCase { small, 20, false }, KnobArcCase { small, 21, true }, KnobArcCase { small, 40, true }), [] (const auto& param)
                          { return ::testing::PrintToString (param.param); });

//==============================================================================
// The readout: two fixed decimals without a formatter, else the formatter's text; the theme's
// text colour over a black shadow, bold sans-serif, centred in the bottom zone.
namespace
{
// The theme, size, range maximum and value to show, an optional formatter and the exact text
// expected.
struct KnobReadoutCase
{
    const char* name;
    int theme;
    int sizeClass;
    double maximum;
    double value;
    std::function<juce::String (double)> formatter;
    const char* expectedText;
};

void PrintTo (const KnobReadoutCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class RotaryKnobReadout : public ::testing::TestWithParam<KnobReadoutCase>
{
};

TEST_P (RotaryKnobReadout, ShowsTheValueTextInTheBottomZone)
{
    const auto& c = GetParam();
    ThemeManager::getInstance().setTheme (c.theme);
    const auto& theme = ThemeManager::kThemes[c.theme];

    RotaryKnob knob ((UiScale::SizeClass) c.sizeClass);
    // An interval of 0.001 keeps 0.707 as set, so the 0.71 shown comes from the readout's own
    // rounding.
    knob.slider.setRange (0.0, c.maximum, 0.001);
    knob.slider.setValue (c.value, juce::sendNotificationSync);
    // The formatter is assigned after the value is set, so the knob is repainted explicitly before
    // rendering.
    knob.valueFormatter = c.formatter;
    knob.repaint();

    const auto size = editorSize (c.sizeClass);
    const auto image = render (knob, size.x, size.y, juce::String ("knob-readout-") + c.name);

    const auto fontHeight = c.sizeClass == large ? 22.0f : 14.0f;
    // 1.5 × 22 = 33 and 1.5 × 14 = 21, the zone heights the geometry test gives.
    const auto zoneHeight = 1.5f * fontHeight;
    const juce::Rectangle<float> zone { 0.0f, (float) size.y - zoneHeight, (float) size.x, zoneHeight };
    const auto expected = ReadoutReference::draw (size.x, size.y, c.expectedText, juce::Font (fontHeight, juce::Font::bold), zone, theme.valueTextColour, theme.textShadowAlpha);

    const auto area = zone.getSmallestIntegerContainer();
    // The reference must ink more than 20 pixels in the zone, so an empty reference cannot make
    // the comparison pass.
    ASSERT_GT (ReadoutReference::inkedPixels (expected, area), 20);
    // Every pixel of the zone must equal the reference drawing.
    EXPECT_EQ (ReadoutReference::differingPixels (image, expected, area), 0);
}

INSTANTIATE_TEST_SUITE_P (
    Texts,
    RotaryKnobReadout,
    ::testing::Values (
        KnobReadoutCase { "RoundsToTwoDecimals", 0, small, 1.0, 0.707, nullptr, "0.71" },
        KnobReadoutCase { "PadsToTwoDecimals", 0, large, 1.0, 0.5, nullptr, "0.50" },
        KnobReadoutCase { "WholeNumber", 1, small, 1000.0, 200.0, nullptr, "200.00" },
        KnobReadoutCase { "Zero", 2, large, 1.0, 0.0, nullptr, "0.00" },
        KnobReadoutCase { "HertzFormatter", 1, large, 20000.0, 1000.0, [] (double v)
                          { return juce::String (juce::roundToInt (v)) + " Hz"; },
                          "1000 Hz" },
        KnobReadoutCase { "NoteFormatter", 2, small, 15.0, 13.0, [] (double v)
                          { return v == 13.0 ? juce::String ("1/8") : juce::String ("?"); },
                          "1/8" },
        KnobReadoutCase { "OneDecimalFormatter", 0, small, 20.0, 1.0, [] (double v)
                          { return juce::String (v, 1) + " Hz"; },
                          "1.0 Hz" }),
    [] (const auto& param)
    { return std::string (param.param.name); });

// Built under theme 2 and rendered under theme 1: the dial keeps the colour it had when built
// while the readout takes the current theme's colours.
TEST (RotaryKnob, ThemeChangeRecoloursTheReadoutButNotTheDial)
{
    ThemeManager::getInstance().setTheme (2);
    RotaryKnob knob (UiScale::SizeClass::Small);
    knob.slider.setValue (0.0, juce::sendNotificationSync);

    ThemeManager::getInstance().setTheme (1);
    const auto& charcoal = ThemeManager::kThemes[1];
    const auto image = render (knob, 80, 100, "knob-theme-change");

    // The dot keeps Funk's magenta.
    const auto dot = pixelAt (onDial ({ 40.0f, 33.6f }, 25.1f, 216.0f));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, dot.x, dot.y, juce::Colour (0xFFC010A0), 0));

    // The readout is drawn in Charcoal's colours.
    const juce::Rectangle<float> zone { 0.0f, 79.0f, 80.0f, 21.0f };
    const auto expected = ReadoutReference::draw (80, 100, "0.00", juce::Font (14.0f, juce::Font::bold), zone, charcoal.valueTextColour, charcoal.textShadowAlpha);
    EXPECT_EQ (ReadoutReference::differingPixels (image, expected, zone.getSmallestIntegerContainer()), 0);
}

TEST (RotaryKnob, ValueChangeRepaintsTheReadout)
{
    // At the default 0.5 the first render shows "0.50".
    RotaryKnob knob (UiScale::SizeClass::Small);
    const auto before = render (knob, 80, 100);

    knob.slider.setValue (0.25, juce::sendNotificationSync);
    const auto after = render (knob, 80, 100);

    const auto& theme = ThemeManager::getInstance().getCurrentTheme();
    const juce::Rectangle<float> zone { 0.0f, 79.0f, 80.0f, 21.0f };
    const auto expected = ReadoutReference::draw (80, 100, "0.25", juce::Font (14.0f, juce::Font::bold), zone, theme.valueTextColour, theme.textShadowAlpha);
    EXPECT_EQ (ReadoutReference::differingPixels (after, expected, zone.getSmallestIntegerContainer()), 0);
    // The readout area must differ between the two renders, so the value change itself reached the
    // paint.
    EXPECT_GT (ReadoutReference::differingPixels (before, after, zone.getSmallestIntegerContainer()), 0);
}

TEST (RotaryKnob, TooltipIsFoundUnderTheMouse)
{
    RotaryKnob knob (UiScale::SizeClass::Large);
    knob.setVisible (true);
    knob.setBounds (0, 0, 240, 240);
    knob.setTooltip ("Filter cutoff frequency");

    // A tooltip window asks only the component under the mouse.
    auto* under = dynamic_cast<juce::TooltipClient*> (knob.getComponentAt (juce::Point<int> { 120, 120 }));
    ASSERT_NE (under, nullptr);
    EXPECT_EQ (under->getTooltip(), "Filter cutoff frequency");
    EXPECT_EQ (knob.getTooltip(), "Filter cutoff frequency");
}

//==============================================================================
// Drags on the knob reach the parameter through the framework's slider attachment: 250 units
// of rightward plus upward movement cover the whole range, and each drag is one gesture.
namespace
{
// When Shift is held during a drag's steps.
enum class ShiftDuringDrag
{
    never,
    pressedMidway,
    releasedMidway
};

struct KnobDragCase
{
    const char* name;
    const char* parameterId;
    int sizeClass;
    std::vector<juce::Point<float>> moves; // offsets from the press
    // 250 units cover the full range: 50 up gives 0.2, 25 right plus 50 up gives 75 and so 0.3,
    // and 400 up gives 1.6, clamped to 1.
    double expectedChange; // of the normalised value, before clamping
    ShiftDuringDrag shift;
};

void PrintTo (const KnobDragCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class RotaryKnobDrag : public ::testing::TestWithParam<KnobDragCase>
{
};

TEST_P (RotaryKnobDrag, ReachesTheParameterAsOneGesture)
{
    const auto& c = GetParam();
    ZeltoAudioProcessor processor;
    auto& parameter = ProcessorHelpers::parameter (processor, c.parameterId);

    RotaryKnob knob ((UiScale::SizeClass) c.sizeClass);
    const auto size = editorSize (c.sizeClass);
    knob.setVisible (true);
    knob.setBounds (0, 0, size.x, size.y);
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.parameters, c.parameterId, knob.slider);

    const auto start = (double) parameter.getValue();
    GestureRecorder gestures (parameter);

    const juce::Point<float> press { 0.5f * (float) size.x, 0.5f * (float) size.y };
    auto* target = knob.getComponentAt (press.toInt());
    ASSERT_EQ (target, &knob.slider);

    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    // With two moves half is 1: pressedMidway holds Shift from the second move through the
    // release, while releasedMidway holds it for the press and first move only.
    const auto heldAt = [&] (size_t step)
    {
        const auto half = c.moves.size() / 2;
        if (c.shift == ShiftDuringDrag::pressedMidway)
            return step >= half ? shift : juce::ModifierKeys();
        if (c.shift == ShiftDuringDrag::releasedMidway)
            return step < half ? shift : juce::ModifierKeys();
        return juce::ModifierKeys();
    };

    SyntheticMouse::press (*target, press, heldAt (0));
    for (size_t i = 0; i < c.moves.size(); ++i)
        SyntheticMouse::dragTo (*target, press, press + c.moves[i], heldAt (i));
    // Released where the last move ended, with the modifiers for a step past the last move.
    SyntheticMouse::release (*target, press, press + c.moves.back(), heldAt (c.moves.size()));

    // The expected normalised value is clamped to 0..1, as the parameter is.
    const auto expected = juce::jlimit (0.0, 1.0, start + c.expectedChange);
    EXPECT_NEAR (parameter.getValue(), expected, 0.003);
    // The two-drag test below expects "(v)(v)", so "(v)" here is the outline of a single drag's
    // gesture.
    EXPECT_EQ (gestures.outline(), "(v)");
    // The knob and the parameter's plain value must agree to within 0.001 after the drag.
    EXPECT_NEAR (knob.slider.getValue(), ProcessorHelpers::plain (processor, c.parameterId), 1.0e-3);
}

// The Shift cases expect the same change as their plain twins, so Shift pressed or released
// mid-drag must not change the result; the last case ends 50 below the press, giving -0.2.
INSTANTIATE_TEST_SUITE_P (
    Drags,
    RotaryKnobDrag,
    ::testing::Values (
        KnobDragCase { "CutoffUp", "CUTOFF", large, { { 0, -20 }, { 0, -50 } }, 0.2, ShiftDuringDrag::never },
        KnobDragCase { "CutoffUpAndRight", "CUTOFF", large, { { 10, -20 }, { 25, -50 } }, 0.3, ShiftDuringDrag::never },
        KnobDragCase { "ResonanceDown", "RESONANCE", large, { { 0, 40 }, { 0, 100 } }, -0.4, ShiftDuringDrag::never },
        KnobDragCase { "ResonanceDownShiftPressed", "RESONANCE", large, { { 0, 40 }, { 0, 100 } }, -0.4, ShiftDuringDrag::pressedMidway },
        KnobDragCase { "AttackLeft", "ENV_ATTACK", small, { { -30, 0 }, { -75, 0 } }, -0.3, ShiftDuringDrag::never },
        KnobDragCase { "AttackLeftShiftReleased", "ENV_ATTACK", small, { { -30, 0 }, { -75, 0 } }, -0.3, ShiftDuringDrag::releasedMidway },
        KnobDragCase { "IntensityBeyondTheTop", "LFO_INTENSITY", small, { { 0, -100 }, { 0, -400 } }, 1.6, ShiftDuringDrag::never },
        KnobDragCase { "IntensityBackToStart", "LFO_INTENSITY", small, { { 0, -100 }, { 0, 0 }, { 0, 50 } }, -0.2, ShiftDuringDrag::pressedMidway }),
    [] (const auto& param)
    { return std::string (param.param.name); });

// Both drags start from the same point, and each release ends its own gesture.
TEST (RotaryKnob, EveryDragIsAGestureOfItsOwn)
{
    ZeltoAudioProcessor processor;
    auto& parameter = ProcessorHelpers::parameter (processor, "ENV_RELEASE");

    RotaryKnob knob (UiScale::SizeClass::Small);
    knob.setVisible (true);
    knob.setBounds (0, 0, 80, 100);
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.parameters, "ENV_RELEASE", knob.slider);
    GestureRecorder gestures (parameter);

    SyntheticMouse::drag (knob.slider, { 40, 50 }, { { 40, 30 }, { 40, 10 } });
    SyntheticMouse::drag (knob.slider, { 40, 50 }, { { 40, 60 }, { 40, 80 } });

    EXPECT_EQ (gestures.outline(), "(v)(v)");
}
