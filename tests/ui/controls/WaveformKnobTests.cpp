/*
 * Tests the waveform knob, a 140-pixel control that picks one of six LFO shapes with a pointer and
 * sets a phase shown as an arc. The geometry functions are checked against worked numbers.
 * Rendered images are probed at points on circles around the centre, and the icons are compared
 * pixel by pixel with references drawn from the same SVG resources. Synthetic mouse drags run on a
 * knob attached to the processor's "LFO_WAVEFORM" and "LFO_PHASE" parameters, and gesture
 * recorders check the begin, change and end events the host hears.
 */
#include "support/GestureRecorder.h"
#include "support/ProcessorHelpers.h"
#include "support/ReadoutReference.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "ui/ThemeManager.h"
#include "ui/UiScale.h"
#include "ui/controls/knobs/WaveformKnob.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The editor's waveform container.
constexpr int side = 140;
// Half of side, so every probe assumes the knob is placed at 0,0.
constexpr float centre = 70.0f;

// The name goes to RenderHelper unchanged and defaults to empty.
juce::Image render (WaveformKnob& knob, const juce::String& name = {})
{
    knob.setVisible (true);
    return RenderHelper::renderComponent (knob, side, side, name);
}

// Floor picks the pixel whose square holds the point, so (69.9, 42.4) maps to (69, 42).
juce::Point<int> pixelAt (juce::Point<float> p) { return { (int) std::floor (p.x), (int) std::floor (p.y) }; }

// `degrees` clockwise from twelve o'clock, at `radius` from the centre.
juce::Point<float> around (float radius, float degrees)
{
    // Screen y grows downwards, hence the minus on the cosine; around (25.1, 90) gives (95.1, 70),
    // three o'clock.
    const auto radians = juce::degreesToRadians (degrees);
    return { centre + radius * std::sin (radians), centre - radius * std::cos (radians) };
}

// The brightest pixel of the 3 x 3 block around a point.
juce::Colour brightestNear (const juce::Image& image, juce::Point<float> p)
{
    // Only alpha is compared, so the most opaque pixel wins, the first one on ties; starting from
    // transparent black means an empty block returns alpha 0.
    const auto at = pixelAt (p);
    juce::Colour brightest = juce::Colours::transparentBlack;

    for (int y = at.y - 1; y <= at.y + 1; ++y)
        for (int x = at.x - 1; x <= at.x + 1; ++x)
            if (image.getPixelAt (x, y).getAlpha() > brightest.getAlpha())
                brightest = image.getPixelAt (x, y);

    return brightest;
}

// Laid out like Zelto::Resources::Resource, so the tests read the raw resources without going
// through that code.
struct IconData
{
    const char* data;
    int size;
};

// The icons straight from the compiled-in resources, Triangle to S&H.
const IconData iconData[] = {
    { BinaryData::waveform_tri_svg, BinaryData::waveform_tri_svgSize },
    { BinaryData::waveform_sine_svg, BinaryData::waveform_sine_svgSize },
    { BinaryData::waveform_sqr_svg, BinaryData::waveform_sqr_svgSize },
    { BinaryData::waveform_ramp_up_svg, BinaryData::waveform_ramp_up_svgSize },
    { BinaryData::waveform_ramp_down_svg, BinaryData::waveform_ramp_down_svgSize },
    { BinaryData::waveform_sh_svg, BinaryData::waveform_sh_svgSize },
};

// Makes the same stroke-width swap as withBoldStrokes; null on a parse failure, which makes the
// caller skip that icon and leaves the ink check below to fail.
std::unique_ptr<juce::Drawable> referenceIcon (int index, bool bold)
{
    auto text = juce::String::fromUTF8 (iconData[index].data, iconData[index].size);
    if (bold)
        text = text.replace ("stroke-width=\"2\"", "stroke-width=\"3\"");

    auto xml = juce::parseXML (text);
    return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
}

// Icon j sits on a circle of 0.9 R, j x 60 degrees clockwise from the top, in a box of 0.2 R.
juce::Rectangle<float> expectedIconBox (int index)
{
    // radius is 70, so each box is 14 wide at 63 from the centre; index 1 is centred near (124.56,
    // 38.5).
    const auto radius = 0.5f * (float) side;
    return juce::Rectangle<float> (0.2f * radius, 0.2f * radius).withCentre (around (0.9f * radius, 60.0f * (float) index));
}
} // namespace

//==============================================================================
TEST (WaveformKnobGeometry, RingArcPointerAndIcons)
{
    using namespace WaveformKnobGeometry;
    // The same 140 square that render uses.
    const juce::Rectangle<float> bounds { 0, 0, 140, 140 };

    // The stroke is 5 per unit of UI scale.
    EXPECT_FLOAT_EQ (strokeWidth (1.0f), 5.0f);
    EXPECT_FLOAT_EQ (strokeWidth (2.0f), 10.0f);
    // The ring narrows by half the stroke width so that its outer edge stays at 27.6: 25.1 + 2.5
    // and 22.6 + 5.
    EXPECT_FLOAT_EQ (ringRadius (5.0f), 25.1f);
    EXPECT_FLOAT_EQ (ringRadius (10.0f), 22.6f);
    // 0.9 of half the smaller side: 0.9 x 70 = 63, and 0.9 x 50 = 45 for the 140 x 100 box.
    EXPECT_FLOAT_EQ (iconRadius (bounds), 63.0f);
    EXPECT_FLOAT_EQ (iconRadius ({ 0, 0, 140, 100 }), 45.0f);
    // Halfway between the ring and the icons: (25.1 + 63) / 2 = 44.05.
    EXPECT_FLOAT_EQ (phaseArcRadius (bounds, 5.0f), 44.05f);

    for (int index = 0; index < numShapes; ++index)
    {
        SCOPED_TRACE (index);
        // The pointer ends on the ring radius, in the shape's direction.
        const auto end = pointerEnd (bounds, 5.0f, index);
        const auto expectedEnd = around (25.1f, 60.0f * (float) index);
        EXPECT_NEAR (end.x, expectedEnd.x, 1.0e-4f);
        EXPECT_NEAR (end.y, expectedEnd.y, 1.0e-4f);

        const auto box = iconBox (bounds, index);
        const auto expectedBox = expectedIconBox (index);
        EXPECT_NEAR (box.getCentreX(), expectedBox.getCentreX(), 1.0e-4f);
        EXPECT_NEAR (box.getCentreY(), expectedBox.getCentreY(), 1.0e-4f);
        EXPECT_FLOAT_EQ (box.getWidth(), 14.0f);
        EXPECT_FLOAT_EQ (box.getHeight(), 14.0f);
    }

    // Nine o'clock, clockwise by the phase.
    EXPECT_FLOAT_EQ (phaseArcStart(), -juce::MathConstants<float>::halfPi);
    // Angles are radians with zero at twelve o'clock, growing clockwise: -halfPi plus 0.25 x 2 pi
    // is 0.
    EXPECT_FLOAT_EQ (phaseArcEnd (0.25f), 0.0f);
    // The arc needs a phase strictly above 0.001, the phase slider's step, so 0.001 itself shows
    // nothing.
    EXPECT_FALSE (drawsPhaseArc (0.0f));
    EXPECT_FALSE (drawsPhaseArc (0.001f));
    EXPECT_TRUE (drawsPhaseArc (0.002f));
}

// The drag moves start + up / 50, rounded half up and clamped to 0 to 5: 0 + 25 / 50 = 0.5 gives
// 1, 3 - 25 / 50 = 2.5 gives 3, 3 - 26 / 50 = 2.48 gives 2, and 2 + 400 / 50 = 10 clamps to 5.
TEST (WaveformKnobGeometry, ShapeStepsEveryFiftyUnitsAndStopsAtTheEnds)
{
    struct Case
    {
        double start;
        // Pixels moved upwards; negative is a downward drag.
        float up;
        double shape;
    };

    // k + 0.5 rounds away from zero, k - 0.5 back to k.
    for (const auto& c : { Case { 0, 24, 0 },
                           Case { 0, 25, 1 },
                           Case { 0, 74, 1 },
                           Case { 0, 75, 2 },
                           Case { 3, -25, 3 },
                           Case { 3, -26, 2 },
                           Case { 2, 400, 5 },
                           Case { 2, -400, 0 },
                           Case { 5, 25, 5 },
                           Case { 0, -1, 0 },
                           Case { 4, 0, 4 } })
    {
        SCOPED_TRACE (::testing::Message() << c.start << " up " << c.up);
        EXPECT_EQ (WaveformKnobGeometry::shapeAfterDrag (c.start, c.up), c.shape);
    }
}

TEST (WaveformKnobGeometry, PhaseWrapsOncePerControlHeight)
{
    struct Case
    {
        float start, up, height, phase;
    };

    for (const auto& c : { Case { 0.0f, 35.0f, 140.0f, 0.25f },
                           Case { 0.0f, -1.0f, 140.0f, 1.0f - 1.0f / 140.0f },
                           Case { 0.3f, 140.0f, 140.0f, 0.3f },
                           Case { 0.3f, -140.0f, 140.0f, 0.3f },
                           Case { 0.75f, 70.0f, 140.0f, 0.25f },
                           Case { 0.5f, -210.0f, 140.0f, 0.0f },
                           Case { 0.2f, 10.0f, 0.0f, 0.2f } })
    {
        SCOPED_TRACE (::testing::Message() << c.start << " up " << c.up << " in " << c.height);
        const auto phase = WaveformKnobGeometry::phaseAfterDrag (c.start, c.up, c.height);
        EXPECT_NEAR (phase, c.phase, 1.0e-5f);
        // Each case must land in [0, 1), so a full cycle gives back the start and never 1.
        EXPECT_GE (phase, 0.0f);
        EXPECT_LT (phase, 1.0f);
    }
}

TEST (WaveformKnob, SlidersHoldTheValuesAndTakeNoMouse)
{
    WaveformKnob knob;
    knob.setVisible (true);
    knob.setBounds (0, 0, side, side);

    // Six shapes, 0 to 5 in whole steps; the slider covers the whole knob and draws nothing
    // through its look-and-feel.
    EXPECT_EQ (knob.waveformSlider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.waveformSlider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (knob.waveformSlider.getMinimum(), 0.0);
    EXPECT_EQ (knob.waveformSlider.getMaximum(), 5.0);
    EXPECT_EQ (knob.waveformSlider.getInterval(), 1.0);
    EXPECT_EQ (knob.waveformSlider.getValue(), 0.0);
    EXPECT_TRUE (knob.waveformSlider.isVisible());
    EXPECT_EQ (knob.waveformSlider.getBounds(), knob.getLocalBounds());
    EXPECT_NE (dynamic_cast<InvisibleSliderLookAndFeel*> (&knob.waveformSlider.getLookAndFeel()), nullptr);

    // The phase is held by a hidden child slider; its 0.001 step is the arc threshold checked
    // above.
    EXPECT_EQ (knob.phaseSlider.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (knob.phaseSlider.getMinimum(), 0.0);
    EXPECT_EQ (knob.phaseSlider.getMaximum(), 1.0);
    EXPECT_EQ (knob.phaseSlider.getInterval(), 0.001);
    EXPECT_EQ (knob.phaseSlider.getValue(), 0.0);
    EXPECT_FALSE (knob.phaseSlider.isVisible());
    EXPECT_EQ (knob.phaseSlider.getParentComponent(), &knob);

    // The control itself is what the mouse finds, and what shows the tooltip.
    knob.setTooltip ("LFO waveform shape");
    // Both points lie inside the full-size waveform slider, so getting the knob back shows that
    // hit-testing passes over the sliders.
    EXPECT_EQ (knob.getComponentAt (juce::Point<int> { 70, 70 }), &knob);
    EXPECT_EQ (knob.getComponentAt (juce::Point<int> { 5, 5 }), &knob);
}

//==============================================================================
// The white pointer turns 60 degrees clockwise per shape from twelve o'clock, and the selected
// shape's icon is drawn bold at full opacity, every other one plain at 0.4.
class WaveformKnobShape : public ::testing::TestWithParam<int>
{
};

TEST_P (WaveformKnobShape, PointerAndBoldIconShowTheSelectedShape)
{
    const auto selected = GetParam();
    WaveformKnob knob;
    knob.waveformSlider.setValue (selected, juce::sendNotificationSync);
    const auto image = render (knob, "waveform-shape-" + juce::String (selected));

    // Inside the ring only the pointer is drawn.
    for (int direction = 0; direction < 6; ++direction)
    {
        SCOPED_TRACE (direction);
        // Radius 14 is inside the ring's inner edge of 22.6, so only the pointer can reach it;
        // shape 2 is probed near (82.1, 77).
        const auto probe = brightestNear (image, around (14.0f, 60.0f * (float) direction));

        if (direction == selected)
            EXPECT_TRUE (RenderHelper::coloursMatch (probe, juce::Colours::white, 0)) << probe.toDisplayString (true);
        else
            EXPECT_EQ (probe.getAlpha(), 0);
    }

    // A cleared transparent image, so only the reference icons add ink.
    juce::Image expected (juce::Image::ARGB, side, side, true);
    {
        juce::Graphics g (expected);
        for (int index = 0; index < 6; ++index)
            if (auto icon = referenceIcon (index, index == selected))
                icon->drawWithin (g, expectedIconBox (index), juce::RectanglePlacement::centred, index == selected ? 1.0f : 0.4f);
    }

    for (int index = 0; index < 6; ++index)
    {
        SCOPED_TRACE (index);
        // Two extra pixels on each side catch antialiased ink that falls outside the 14-pixel box.
        const auto box = expectedIconBox (index).getSmallestIntegerContainer().expanded (2);
        // Stops an empty reference, from a failed parse, from matching a render that is also
        // empty.
        ASSERT_GT (ReadoutReference::inkedPixels (expected, box), 10);
        EXPECT_EQ (ReadoutReference::differingPixels (image, expected, box), 0);
    }
}

std::string shapeName (const ::testing::TestParamInfo<int>& param)
{
    // Range (0, 6) gives 0 to 5, so the index stays inside this table.
    static const char* const names[] = { "Triangle", "Sine", "Square", "RampUp", "RampDown", "SampleAndHold" };
    return names[param.param];
}

INSTANTIATE_TEST_SUITE_P (Shapes, WaveformKnobShape, ::testing::Range (0, 6), shapeName);

//==============================================================================
// The phase arc: from nine o'clock clockwise by phase x 360 degrees, halfway between ring and
// icons (radius 44.05 here), in the theme's control colour; none at a phase of 0.001 or less.
namespace
{
struct PhaseArcCase
{
    const char* name;
    // Index into ThemeManager::kThemes, whose controlColour the arc must use.
    int theme;
    double phase;
    float probeDegrees; // clockwise from twelve o'clock
    // Lit means the probe must be exactly the theme's control colour; otherwise it must be fully
    // transparent.
    bool lit;
};

// Lets gtest print a case by its name.
void PrintTo (const PhaseArcCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class WaveformKnobPhaseArc : public ::testing::TestWithParam<PhaseArcCase>
{
};

TEST_P (WaveformKnobPhaseArc, SweepsClockwiseFromNineOClock)
{
    const auto& c = GetParam();
    // Set on the shared ThemeManager and left set once the test ends.
    ThemeManager::getInstance().setTheme (c.theme);

    WaveformKnob knob;
    knob.phaseSlider.setValue (c.phase, juce::sendNotificationSync);
    const auto image = render (knob, juce::String ("waveform-phase-") + c.name);

    // The pixel on the arc radius at the probe angle.
    const auto probe = pixelAt (around (44.05f, c.probeDegrees));
    if (c.lit)
        EXPECT_TRUE (RenderHelper::pixelMatches (image, probe.x, probe.y, ThemeManager::kThemes[c.theme].controlColour, 0));
    else
        EXPECT_TRUE (RenderHelper::pixelMatches (image, probe.x, probe.y, juce::Colours::transparentBlack, 0));
}

// The arc runs from -90 degrees to -90 + phase x 360: a quarter spans -90 to 0, so -45 is lit and
// 30 is not; 0.75 reaches 180, so 170 is lit but -135 is not; 0.002 lights only the start pixel at
// -90.
INSTANTIATE_TEST_SUITE_P (
    Phases,
    WaveformKnobPhaseArc,
    ::testing::Values (PhaseArcCase { "NoneAtZero", 0, 0.0, -90.0f, false },
                       PhaseArcCase { "NoneAtTheThreshold", 0, 0.001, -90.0f, false },
                       PhaseArcCase { "JustAboveTheThreshold", 2, 0.002, -90.0f, true },
                       PhaseArcCase { "QuarterFromNine", 1, 0.25, -45.0f, true },
                       PhaseArcCase { "QuarterEndsAtTwelve", 1, 0.25, 30.0f, false },
                       PhaseArcCase { "QuarterNotBeforeNine", 1, 0.25, -120.0f, false },
                       PhaseArcCase { "HalfReachesThree", 2, 0.5, 80.0f, true },
                       PhaseArcCase { "HalfEndsAtThree", 2, 0.5, 100.0f, false },
                       PhaseArcCase { "ThreeQuartersReachSix", 0, 0.75, 170.0f, true },
                       PhaseArcCase { "ThreeQuartersEndAtSix", 0, 0.75, -135.0f, false },
                       PhaseArcCase { "FullCircle", 2, 1.0, -135.0f, true }),
    [] (const auto& param)
    { return std::string (param.param.name); });

TEST (WaveformKnob, RingAndStrokesFollowTheUiScale)
{
    WaveformKnob knob;
    const auto atScaleOne = render (knob, "waveform-scale-1");

    // The scale lives on a shared singleton, and the knob is repainted before it renders again.
    UiScale::ScaleManager::getInstance().scale = 2.0f;
    knob.repaint();
    const auto atScaleTwo = render (knob, "waveform-scale-2");
    // Put back before any check, so no expectation can leave the scale at 2 for later tests.
    UiScale::ScaleManager::getInstance().scale = 1.0f;

    // Black with alpha 0x4C, in JUCE's ARGB packing.
    const juce::Colour ring { 0x4C000000 };

    // Scale 1: the ring is 5 wide, from 22.6 to 27.6; scale 2: 10 wide, from 17.6 to 27.6.
    const auto onBoth = pixelAt (around (25.0f, 30.0f));
    EXPECT_TRUE (RenderHelper::pixelMatches (atScaleOne, onBoth.x, onBoth.y, ring, 0));
    EXPECT_TRUE (RenderHelper::pixelMatches (atScaleTwo, onBoth.x, onBoth.y, ring, 0));

    // Radius 19 lies only within the scale 2 ring, from 17.6 to 27.6.
    const auto inner = pixelAt (around (19.0f, 30.0f));
    EXPECT_TRUE (RenderHelper::pixelMatches (atScaleOne, inner.x, inner.y, juce::Colours::transparentBlack, 0));
    EXPECT_TRUE (RenderHelper::pixelMatches (atScaleTwo, inner.x, inner.y, ring, 0));

    // Radius 28.5 is outside 27.6 even at scale 2, which shows the ring grows inwards.
    const auto outside = pixelAt (around (28.5f, 30.0f));
    EXPECT_TRUE (RenderHelper::pixelMatches (atScaleTwo, outside.x, outside.y, juce::Colours::transparentBlack, 0));

    // The pointer to twelve o'clock, x 70: 2.5 wide at scale 1, 5 wide at scale 2.
    EXPECT_LT (atScaleOne.getPixelAt (71, 56).getAlpha(), 128);
    EXPECT_TRUE (RenderHelper::pixelMatches (atScaleTwo, 71, 56, juce::Colours::white, 0));

    // The icons neither move nor grow.
    for (int index = 0; index < 6; ++index)
    {
        const auto box = expectedIconBox (index).getSmallestIntegerContainer().expanded (2);
        // Identical pixels in both renders around each icon.
        EXPECT_EQ (ReadoutReference::differingPixels (atScaleOne, atScaleTwo, box), 0);
    }
}

//==============================================================================
// Drags through the mouse: the control takes them itself, and the host hears each drag, from
// the press to the release, as one gesture on the parameter it edits. Shift at the press picks
// the phase; Shift pressed or released later changes neither what is edited nor the gesture.
namespace
{
struct WaveformDragCase
{
    const char* name;
    int startShape;
    float startPhase;
    bool shiftAtPress;
    // From the middle step onwards, Shift is the opposite of its state at the press.
    bool shiftFlipsMidway;
    std::vector<float> dragYs; // offsets from the press, downwards positive
    int expectedShape;
    float expectedPhase;
};

void PrintTo (const WaveformDragCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class WaveformKnobDrag : public ::testing::TestWithParam<WaveformDragCase>
{
};

TEST_P (WaveformKnobDrag, SetsTheParameterInsideOneGesture)
{
    const auto& c = GetParam();
    ZeltoAudioProcessor processor;
    // Set before the attachments exist, so the sliders pick up these start values when they
    // attach.
    ProcessorHelpers::setPlain (processor, "LFO_WAVEFORM", (float) c.startShape);
    ProcessorHelpers::setPlain (processor, "LFO_PHASE", c.startPhase);

    WaveformKnob knob;
    knob.setVisible (true);
    knob.setBounds (0, 0, side, side);
    juce::AudioProcessorValueTreeState::SliderAttachment shapeAttachment (processor.parameters, "LFO_WAVEFORM", knob.waveformSlider);
    juce::AudioProcessorValueTreeState::SliderAttachment phaseAttachment (processor.parameters, "LFO_PHASE", knob.phaseSlider);
    // Confirms the attachment copied the start shape into the slider.
    ASSERT_EQ (knob.waveformSlider.getValue(), c.startShape);

    // Created after the setup, so the start values set above are not among the recorded events.
    GestureRecorder shapeEvents (ProcessorHelpers::parameter (processor, "LFO_WAVEFORM"));
    GestureRecorder phaseEvents (ProcessorHelpers::parameter (processor, "LFO_PHASE"));

    const juce::Point<float> press { 70.0f, 70.0f };
    auto* target = knob.getComponentAt (press.toInt());
    // The press must reach the knob itself, not one of its sliders.
    ASSERT_EQ (target, &knob);

    const auto modsAt = [&] (size_t step)
    {
        // Step 0 is the press, 1 to n are the drags and n + 1 is the release; with n = 2 the flip
        // starts at step (2 + 1) / 2 = 1, the first drag.
        const auto flipped = c.shiftFlipsMidway && step >= (c.dragYs.size() + 1) / 2;
        return c.shiftAtPress != flipped ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys();
    };

    SyntheticMouse::press (*target, press, modsAt (0));
    for (size_t i = 0; i < c.dragYs.size(); ++i)
        SyntheticMouse::dragTo (*target, press, press + juce::Point<float> { 0.0f, c.dragYs[i] }, modsAt (i + 1));
    // Released where the last drag ended; dragYs must not be empty, since back() is read.
    SyntheticMouse::release (*target, press, press + juce::Point<float> { 0.0f, c.dragYs.back() }, modsAt (c.dragYs.size() + 1));

    EXPECT_EQ (ProcessorHelpers::plain (processor, "LFO_WAVEFORM"), (float) c.expectedShape);
    // Phase values snap to the 0.001 step: 1 - 1 / 140 = 0.99286 becomes 0.993, well within
    // 0.0006.
    EXPECT_NEAR (ProcessorHelpers::plain (processor, "LFO_PHASE"), c.expectedPhase, 0.0006f);

    // One gesture from the press to the release, every change inside it; a drag that ends where
    // it began is framed all the same, as the framework's own slider drags are.
    const auto& edited = c.shiftAtPress ? phaseEvents : shapeEvents;
    // A phase counts as moved only beyond the same tolerance; a full cycle, 0.3 back to 0.3, still
    // needs its gesture framed but no change.
    const auto moved = c.shiftAtPress ? std::abs (c.expectedPhase - c.startPhase) > 0.0006f : c.expectedShape != c.startShape;
    EXPECT_EQ (edited.begins(), 1) << edited.events();
    EXPECT_EQ (edited.ends(), 1) << edited.events();
    // The first event must be the begin and the last the end, so no change falls outside the
    // gesture.
    EXPECT_EQ (edited.events().front(), '(') << edited.events();
    EXPECT_EQ (edited.events().back(), ')') << edited.events();
    EXPECT_EQ (edited.valueChangesOutsideGestures(), 0) << edited.events();

    if (moved)
    {
        // Value changes are required only when the value really moved.
        EXPECT_GT (edited.valueChanges(), 0) << edited.events();
    }

    // The parameter that the drag does not edit hears nothing at all.
    EXPECT_EQ ((c.shiftAtPress ? shapeEvents : phaseEvents).events(), "");
}

// Offsets are downwards, so -25 is 25 up: half a shape step to 1, while 25 down from 3 rounds back
// to 3. For the phase, 210 down from 0.5 is -1.5 cycles, which wraps to 0.
INSTANTIATE_TEST_SUITE_P (
    Drags,
    WaveformKnobDrag,
    ::testing::Values (
        WaveformDragCase { "ShapeUpHalfAStep", 0, 0.0f, false, false, { -10.0f, -25.0f }, 1, 0.0f },
        WaveformDragCase { "ShapeUpJustShort", 0, 0.0f, false, false, { -24.0f }, 0, 0.0f },
        WaveformDragCase { "ShapeUpTwoSteps", 1, 0.4f, false, false, { -60.0f, -100.0f }, 3, 0.4f },
        WaveformDragCase { "ShapeDownHalfAStepStays", 3, 0.0f, false, false, { 25.0f }, 3, 0.0f },
        WaveformDragCase { "ShapeDownSteps", 3, 0.0f, false, false, { 26.0f }, 2, 0.0f },
        WaveformDragCase { "ShapeHeldAtTheLast", 2, 0.0f, false, false, { -100.0f, -400.0f }, 5, 0.0f },
        WaveformDragCase { "ShapeHeldAtTheFirst", 2, 0.0f, false, false, { 100.0f, 400.0f }, 0, 0.0f },
        WaveformDragCase { "ShapeBackToTheStart", 2, 0.0f, false, false, { -100.0f, 0.0f }, 2, 0.0f },
        WaveformDragCase { "ShapeShiftPressedMidway", 1, 0.4f, false, true, { -50.0f, -100.0f }, 3, 0.4f },
        WaveformDragCase { "PhaseUpAQuarter", 4, 0.0f, true, false, { -15.0f, -35.0f }, 4, 0.25f },
        WaveformDragCase { "PhaseFullCycleReturns", 4, 0.3f, true, false, { -60.0f, -140.0f }, 4, 0.3f },
        WaveformDragCase { "PhaseJustBelowOne", 0, 0.0f, true, false, { 1.0f }, 0, 0.993f },
        WaveformDragCase { "PhaseWrapsUpwards", 0, 0.75f, true, false, { -70.0f }, 0, 0.25f },
        WaveformDragCase { "PhaseWrapsDownwards", 5, 0.5f, true, false, { 140.0f, 210.0f }, 5, 0.0f },
        WaveformDragCase { "PhaseShiftReleasedMidway", 2, 0.1f, true, true, { -14.0f, -28.0f }, 2, 0.3f }),
    [] (const auto& param)
    { return std::string (param.param.name); });

TEST (WaveformKnob, ShiftCountsOnlyAtThePressOfEachDrag)
{
    WaveformKnob knob;
    knob.setBounds (0, 0, side, side);
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);

    // Shift drag 35 up out of 140: a quarter cycle from phase 0.
    SyntheticMouse::drag (knob, { 70, 70 }, { { 70, 35 } }, shift);
    EXPECT_NEAR (knob.phaseSlider.getValue(), 0.25, 1.0e-9);
    EXPECT_EQ (knob.waveformSlider.getValue(), 0.0);

    // The next drag without Shift edits the shape again, from where it stands.
    SyntheticMouse::drag (knob, { 70, 70 }, { { 70, 20 } });
    // 50 up is one shape step, from 0 to 1, and the phase stays where the last drag left it.
    EXPECT_EQ (knob.waveformSlider.getValue(), 1.0);
    EXPECT_NEAR (knob.phaseSlider.getValue(), 0.25, 1.0e-9);

    // And a Shift drag starts from the phase as it now is.
    SyntheticMouse::drag (knob, { 70, 70 }, { { 70, 105 } }, shift);
    // 35 down from 0.25 is -0.25, which brings the phase to 0.
    EXPECT_NEAR (knob.phaseSlider.getValue(), 0.0, 1.0e-9);
}

//==============================================================================
// The knob bound as the editor binds it, with what the host hears of each parameter.
namespace
{
// Members are built in declaration order, so the processor and the knob exist before the
// attachments, and the recorders come last, missing the attachment setup. Teardown runs in
// reverse, removing the attachments before the slider or the parameters go.
struct BoundWaveformKnob
{
    BoundWaveformKnob()
    {
        knob.setVisible (true);
        knob.setBounds (0, 0, side, side);
    }

    ZeltoAudioProcessor processor;
    WaveformKnob knob;
    juce::AudioProcessorValueTreeState::SliderAttachment shapeAttachment { processor.parameters, "LFO_WAVEFORM", knob.waveformSlider };
    juce::AudioProcessorValueTreeState::SliderAttachment phaseAttachment { processor.parameters, "LFO_PHASE", knob.phaseSlider };
    GestureRecorder shape { ProcessorHelpers::parameter (processor, "LFO_WAVEFORM") };
    GestureRecorder phase { ProcessorHelpers::parameter (processor, "LFO_PHASE") };
};

const juce::Point<float> pressAt { 70.0f, 70.0f };
const juce::ModifierKeys shiftKey { juce::ModifierKeys::shiftModifier };
} // namespace

TEST (WaveformKnobGestures, AReleaseWithoutAPressMakesNone)
{
    BoundWaveformKnob bound;
    // Sixty pixels up would be a shape step if a drag were open, so the empty logs show that a
    // release alone counts for nothing.
    SyntheticMouse::release (bound.knob, pressAt, pressAt.translated (0.0f, -60.0f));
    SyntheticMouse::release (bound.knob, pressAt, pressAt, shiftKey);
    EXPECT_EQ (bound.shape.events(), "");
    EXPECT_EQ (bound.phase.events(), "");
}

// A second press before the first drag's release (another button, a lost release): the first
// gesture ends before the next begins, on the parameter the new press picks.
TEST (WaveformKnobGestures, APressBeforeTheReleaseEndsTheOpenGestureFirst)
{
    BoundWaveformKnob bound;
    SyntheticMouse::press (bound.knob, pressAt);
    // 60 up is 1.2 steps, which rounds to one shape step.
    SyntheticMouse::dragTo (bound.knob, pressAt, pressAt.translated (0.0f, -60.0f));
    SyntheticMouse::press (bound.knob, pressAt, shiftKey);
    // The shape's gesture is already closed and the phase's open at the second press, before any
    // Shift drag.
    EXPECT_EQ (bound.shape.outline(), "(v)");
    EXPECT_EQ (bound.phase.events(), "(");

    SyntheticMouse::dragTo (bound.knob, pressAt, pressAt.translated (0.0f, -35.0f), shiftKey);
    SyntheticMouse::release (bound.knob, pressAt, pressAt.translated (0.0f, -35.0f), shiftKey);
    EXPECT_EQ (bound.shape.outline(), "(v)");
    EXPECT_EQ (bound.phase.outline(), "(v)");
    // The Shift drag started from phase 0: 35 / 140 = 0.25.
    EXPECT_NEAR (ProcessorHelpers::plain (bound.processor, "LFO_PHASE"), 0.25f, 0.0006f);
}

// What an owner does before it unbinds the sliders in the middle of a drag: the gesture ends
// there, and the rest of that drag changes nothing.
TEST (WaveformKnobGestures, EndingADragClosesItsGestureAndIgnoresTheRestOfIt)
{
    for (const auto mods : { juce::ModifierKeys(), shiftKey })
    {
        SCOPED_TRACE (mods.isShiftDown() ? "phase" : "shape");
        BoundWaveformKnob bound;
        auto& edited = mods.isShiftDown() ? bound.phase : bound.shape;

        SyntheticMouse::press (bound.knob, pressAt, mods);
        SyntheticMouse::dragTo (bound.knob, pressAt, pressAt.translated (0.0f, -30.0f), mods);
        // Ends the drag from outside, as an owner would before unbinding the sliders.
        bound.knob.endDrag();
        EXPECT_EQ (edited.outline(), "(v)");

        const auto shapeBefore = bound.knob.waveformSlider.getValue();
        const auto phaseBefore = bound.knob.phaseSlider.getValue();
        // After endDrag, this drag, its release and a second endDrag must change no value and add
        // no event.
        SyntheticMouse::dragTo (bound.knob, pressAt, pressAt.translated (0.0f, -100.0f), mods);
        SyntheticMouse::release (bound.knob, pressAt, pressAt.translated (0.0f, -100.0f), mods);
        bound.knob.endDrag();

        EXPECT_EQ (edited.outline(), "(v)");
        EXPECT_EQ (bound.knob.waveformSlider.getValue(), shapeBefore);
        EXPECT_EQ (bound.knob.phaseSlider.getValue(), phaseBefore);
    }
}

// Changes made elsewhere (the host's automation, a preset) move the knob without a gesture,
// whether or not the knob is being dragged.
TEST (WaveformKnobGestures, ChangesFromElsewhereMakeNone)
{
    BoundWaveformKnob bound;
    auto& shapeParameter = ProcessorHelpers::parameter (bound.processor, "LFO_WAVEFORM");
    auto& phaseParameter = ProcessorHelpers::parameter (bound.processor, "LFO_PHASE");

    // setValueNotifyingHost takes a normalised value, so the shape's 4 is converted first; the
    // phase range is 0 to 1, so 0.5 needs no converting.
    shapeParameter.setValueNotifyingHost (shapeParameter.convertTo0to1 (4.0f));
    phaseParameter.setValueNotifyingHost (0.5f);
    EXPECT_EQ (bound.knob.waveformSlider.getValue(), 4.0);
    EXPECT_NEAR (bound.knob.phaseSlider.getValue(), 0.5, 1.0e-9);
    // A bare change, with no begin or end around it.
    EXPECT_EQ (bound.shape.events(), "v");
    EXPECT_EQ (bound.phase.events(), "v");

    // During a shape drag, a host change of the phase stays a bare change.
    bound.shape.clear();
    bound.phase.clear();
    SyntheticMouse::press (bound.knob, pressAt);
    // A host change to the phase arriving between the press and the drag of a shape edit.
    phaseParameter.setValueNotifyingHost (0.25f);
    SyntheticMouse::dragTo (bound.knob, pressAt, pressAt.translated (0.0f, 30.0f));
    SyntheticMouse::release (bound.knob, pressAt, pressAt.translated (0.0f, 30.0f));
    EXPECT_EQ (bound.phase.events(), "v");
    EXPECT_EQ (bound.shape.outline(), "(v)");
    // From shape 4, 30 down is -0.6 steps: 3.4 rounds to 3.
    EXPECT_EQ (bound.knob.waveformSlider.getValue(), 3.0);
}
