/*
 * Draws and drives the shape selector. The geometry functions turn the control's bounds, the UI
 * scale, a shape index and the phase into radii, angles and boxes, and paint draws the ring, phase
 * arc, pointer and icons from them. The two sliders only store values. The control takes the mouse
 * itself: mouseDown fixes which slider a drag edits and where it began, each move recomputes the
 * value from the total drag distance, and a drag notification is held until mouseUp or endDrag.
 * Both sliders repaint the control when their value changes.
 */
#include "ui/controls/knobs/WaveformKnob.h"

#include "ui/ThemeManager.h"
#include "ui/UiScale.h"

#include <cmath>

namespace WaveformKnobGeometry
{
namespace
{
    // Half the smaller side, so the icons stay inside a control that is not square: 100 by 80
    // gives 40.
    float outerRadius (juce::Rectangle<float> bounds) noexcept
    {
        return 0.5f * juce::jmin (bounds.getWidth(), bounds.getHeight());
    }

    // Angles run from three o'clock, and since y grows downwards a positive angle turns clockwise.
    juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle) noexcept
    {
        return { centre.x + radius * std::cos (angle), centre.y + radius * std::sin (angle) };
    }
} // namespace

float strokeWidth (float uiScale) noexcept
{
    // Grows with the UI scale: scale 1 gives 5, scale 1.5 gives 7.5.
    return 5.0f * uiScale;
}

float ringRadius (float stroke) noexcept
{
    // Subtracting half the stroke keeps the stroke's outer edge at ringOuterRadius whatever the
    // bounds, so stroke 5 gives 25.1. A stroke of 55.2 or more leaves no positive radius, and
    // paint then skips the ring.
    return ringOuterRadius - 0.5f * stroke;
}

float iconRadius (juce::Rectangle<float> bounds) noexcept
{
    return 0.9f * outerRadius (bounds);
}

float phaseArcRadius (juce::Rectangle<float> bounds, float stroke) noexcept
{
    // Midway between the ring and the icon circle, so the arc runs between them: radii 25.1 and 36
    // give 30.55.
    return 0.5f * (ringRadius (stroke) + iconRadius (bounds));
}

float shapeAngle (int shapeIndex) noexcept
{
    // Index 0 gives minus a quarter turn, which is straight up in onCircle's angles; each further
    // index adds an equal share of a full turn.
    return (float) shapeIndex / (float) numShapes * juce::MathConstants<float>::twoPi - juce::MathConstants<float>::halfPi;
}

juce::Point<float> pointerEnd (juce::Rectangle<float> bounds, float stroke, int shapeIndex) noexcept
{
    return onCircle (bounds.getCentre(), ringRadius (stroke), shapeAngle (shapeIndex));
}

juce::Rectangle<float> iconBox (juce::Rectangle<float> bounds, int shapeIndex) noexcept
{
    // The icon square's side is a fifth of the outer radius, 8 for a radius of 40, and the square
    // is centred on the icon circle at the shape's angle.
    const auto size = 0.2f * outerRadius (bounds);
    return juce::Rectangle<float> (size, size).withCentre (onCircle (bounds.getCentre(), iconRadius (bounds), shapeAngle (shapeIndex)));
}

float phaseArcStart() noexcept
{
    return -juce::MathConstants<float>::halfPi;
}

float phaseArcEnd (float phase) noexcept
{
    // Phase 0.25 gives 0, which is twelve o'clock in arc angles; phase 1 gives three quarters of a
    // turn, closing the circle back at nine o'clock.
    return phase * juce::MathConstants<float>::twoPi - juce::MathConstants<float>::halfPi;
}

bool drawsPhaseArc (float phase) noexcept
{
    // The comparison is strict, so a phase equal to the threshold draws no arc, and neither does
    // zero.
    return phase > phaseArcThreshold;
}

double shapeAfterDrag (double startShape, float d) noexcept
{
    // The value comes from the start shape plus the whole distance since mouse-down, not from the
    // previous move, so rounding never accumulates. Clamping comes before rounding: from 2, d = 80
    // gives 3.6 and then 4, while d = -130 gives -0.6 and then 0.
    const auto shape = (double) d / (double) shapeStepDistance + startShape;

    if (shape < 0.0)
        return 0.0;

    if (shape > (double) (numShapes - 1))
        return (double) (numShapes - 1);

    return std::round (shape);
}

float phaseAfterDrag (float startPhase, float d, float height) noexcept
{
    // A zero or negative height would divide by zero or flip the direction, so one unit then
    // stands for a full cycle.
    const auto cycle = height > 0.0f ? height : 1.0f;
    // fmod keeps the sign of its first argument, hence the correction below. From 0.9 with height
    // 100, d = 30 gives 1.2 and then 0.2, while d = -120 gives -0.3 and then 0.7.
    auto phase = std::fmod (d / cycle + startPhase, 1.0f);

    if (phase < 0.0f)
        phase += 1.0f;

    return phase;
}
} // namespace WaveformKnobGeometry

//==============================================================================
WaveformKnob::WaveformKnob()
{
    waveformSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    waveformSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Whole steps from 0 to 5, one per shape index; paint truncates the value to pick the selected
    // icon.
    waveformSlider.setRange (0.0, 5.0, 1.0);
    waveformSlider.setLookAndFeel (&sliderLookAndFeel);
    // Neither slider takes the mouse, so presses reach this component's own mouse handlers, which
    // set the values themselves.
    waveformSlider.setInterceptsMouseClicks (false, false);
    waveformSlider.onValueChange = [this]
    { repaint(); };
    addAndMakeVisible (waveformSlider);

    phaseSlider.setSliderStyle (juce::Slider::LinearVertical);
    phaseSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    phaseSlider.setRange (0.0, 1.0, 0.001);
    phaseSlider.setInterceptsMouseClicks (false, false);
    // The phase slider stays hidden and is never sized; it only holds the value for its listeners.
    phaseSlider.setVisible (false);
    phaseSlider.onValueChange = [this]
    { repaint(); };
    addChildComponent (phaseSlider);

    // Each icon is parsed once here, in a plain and a bold-stroked version; paint skips any that
    // came out null.
    for (int index = 0; index < WaveformKnobGeometry::numShapes; ++index)
    {
        const auto text = Zelto::Resources::toText (Zelto::Resources::waveformIcon (index));
        icons[(size_t) index] = Zelto::Resources::parseSvg (text);
        boldIcons[(size_t) index] = Zelto::Resources::parseSvg (Zelto::Resources::withBoldStrokes (text));
    }
}

WaveformKnob::~WaveformKnob()
{
    // The look-and-feel member is destroyed before the sliders declared above it, so the slider
    // must stop referring to it first.
    waveformSlider.setLookAndFeel (nullptr);
}

void WaveformKnob::mouseDown (const juce::MouseEvent& e)
{
    // A drag whose mouse-up never came ends before the next begins.
    drag.reset();

    // Shift counts only here: what a drag edits is fixed when it begins.
    draggingPhase = e.mods.isShiftDown();

    // The start value is saved because each move sets the value from the start plus the total drag
    // distance.
    if (draggingPhase)
        phaseDragStart = (float) phaseSlider.getValue();
    else
        waveDragStart = waveformSlider.getValue();

    // Constructing it tells the chosen slider's listeners that a drag began; reset or destruction
    // tells them it ended.
    drag.emplace (draggingPhase ? phaseSlider : waveformSlider);
}

void WaveformKnob::mouseDrag (const juce::MouseEvent& e)
{
    // Moves outside a drag (after endDrag) would reach the listeners unframed.
    if (! drag.has_value())
        return;

    // Screen y grows downwards, so the sign is flipped to make an upward drag positive.
    const auto d = (float) -e.getDistanceFromDragStartY();

    // The notification is synchronous, so each value reaches the listeners while the drag
    // notification is still held.
    if (draggingPhase)
        phaseSlider.setValue (WaveformKnobGeometry::phaseAfterDrag (phaseDragStart, d, (float) getHeight()), juce::sendNotificationSync);
    else
        waveformSlider.setValue (WaveformKnobGeometry::shapeAfterDrag (waveDragStart, d), juce::sendNotificationSync);
}

void WaveformKnob::mouseUp (const juce::MouseEvent&)
{
    endDrag();
}

void WaveformKnob::endDrag()
{
    // Resetting an empty optional does nothing, so a call with no drag in progress only clears the
    // flag.
    draggingPhase = false;
    drag.reset();
}

void WaveformKnob::paint (juce::Graphics& g)
{
    using namespace WaveformKnobGeometry;

    const auto bounds = getLocalBounds().toFloat();
    const auto centre = bounds.getCentre();
    const auto stroke = strokeWidth (UiScale::ScaleManager::getInstance().scale);
    const auto ring = ringRadius (stroke);

    // A stroke wide enough to leave no positive ring radius skips the ring.
    if (ring > 0.0f)
    {
        juce::Path circle;
        circle.addEllipse (juce::Rectangle<float> (2.0f * ring, 2.0f * ring).withCentre (centre));
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.strokePath (circle, juce::PathStrokeType (stroke, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    const auto phase = (float) phaseSlider.getValue();
    const auto arcRadius = phaseArcRadius (bounds, stroke);

    // The arc needs both a phase above the threshold and a positive radius between the ring and
    // the icons.
    if (drawsPhaseArc (phase) && arcRadius > 0.0f)
    {
        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, phaseArcStart(), phaseArcEnd (phase), true);
        g.setColour (ThemeManager::getInstance().getCurrentTheme().controlColour);
        g.strokePath (arc, juce::PathStrokeType (stroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The value is stepped to whole numbers, so truncating it gives the shape index.
    const auto selected = (int) waveformSlider.getValue();

    juce::Path pointer;
    pointer.startNewSubPath (centre);
    pointer.lineTo (pointerEnd (bounds, stroke, selected));
    g.setColour (juce::Colours::white);
    g.strokePath (pointer, juce::PathStrokeType (0.5f * stroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    for (int index = 0; index < numShapes; ++index)
    {
        const auto isSelected = index == selected;
        // The selected shape uses its bold-stroked icon at full opacity; every other shape uses
        // its plain icon at unselectedIconOpacity.
        const auto& icon = isSelected ? boldIcons[(size_t) index] : icons[(size_t) index];

        if (icon != nullptr)
            icon->drawWithin (g, iconBox (bounds, index), juce::RectanglePlacement::centred, isSelected ? 1.0f : unselectedIconOpacity);
    }
}

void WaveformKnob::resized()
{
    // Only the shape slider is sized; the phase slider is hidden and is never hit-tested.
    waveformSlider.setBounds (0, 0, getWidth(), getHeight());
}
