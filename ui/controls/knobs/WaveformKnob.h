#pragma once

#include "ui/Resources.h"
#include "ui/controls/sliders/InvisibleSliderLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <optional>

// Measures of the selector's drawing and its drag rules, shared by the control and its tests.
// Angles for cos/sin are measured from three o'clock with y pointing down.
namespace WaveformKnobGeometry
{
inline constexpr int numShapes = Zelto::Resources::numWaveformIcons;
inline constexpr float ringOuterRadius = 27.6f;
inline constexpr float shapeStepDistance = 50.0f;
inline constexpr float phaseArcThreshold = 0.001f; // a phase this small or smaller draws no arc
inline constexpr float unselectedIconOpacity = 0.4f;

// Ring and arc width; the pointer is half as wide.
float strokeWidth (float uiScale) noexcept;

// The ring's outer edge stays at the same distance from the centre whatever the stroke.
float ringRadius (float stroke) noexcept;
float iconRadius (juce::Rectangle<float> bounds) noexcept;
float phaseArcRadius (juce::Rectangle<float> bounds, float stroke) noexcept;

// Index 0 at twelve o'clock, 60 degrees clockwise per index.
float shapeAngle (int shapeIndex) noexcept;
juce::Point<float> pointerEnd (juce::Rectangle<float> bounds, float stroke, int shapeIndex) noexcept;
juce::Rectangle<float> iconBox (juce::Rectangle<float> bounds, int shapeIndex) noexcept;

// The phase arc starts at nine o'clock and sweeps clockwise by phase x 360 degrees, in the
// framework's arc angles (clockwise from twelve o'clock).
float phaseArcStart() noexcept;
float phaseArcEnd (float phase) noexcept;
bool drawsPhaseArc (float phase) noexcept;

// d is the upward drag distance; one step per 50 units, held at the first and last shape.
double shapeAfterDrag (double startShape, float d) noexcept;

// One control height is one full cycle; the phase wraps both ways.
float phaseAfterDrag (float startPhase, float d, float height) noexcept;
} // namespace WaveformKnobGeometry

// The LFO shape selector: six icons on a circle, a pointer towards the selected one and an arc
// for the phase offset. A vertical drag steps the shape; a drag begun with Shift sets the phase.
// The two sliders only hold the values: the control takes the mouse and sets them itself, and
// tells the dragged slider's listeners when each drag starts and ends, so that an attachment
// frames the drag as one change gesture.
class WaveformKnob : public juce::Component,
                     public juce::SettableTooltipClient
{
public:
    WaveformKnob();
    ~WaveformKnob() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // Ends a drag still in progress as its mouse-up would. An owner about to unbind the sliders
    // calls it first: their listeners would otherwise never hear the drag end.
    void endDrag();

    juce::Slider waveformSlider; // shape index 0 ... 5
    juce::Slider phaseSlider; // phase offset 0 ... 1, hidden

private:
    ::InvisibleSliderLookAndFeel sliderLookAndFeel;
    bool draggingPhase = false;
    float phaseDragStart = 0.0f;
    double waveDragStart = 0.0;

    using Icons = std::array<std::unique_ptr<juce::Drawable>, WaveformKnobGeometry::numShapes>;
    Icons icons, boldIcons;

    // The slider being dragged hears the drag's start and end through it; declared last, so
    // that it goes before the sliders.
    std::optional<juce::Slider::ScopedDragNotification> drag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformKnob)
};
