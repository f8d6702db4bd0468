#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Access to the icons compiled into the module, and the SVG parsing that every reader shares.
namespace Zelto::Resources
{
struct Resource
{
    const char* data;
    int size;
};

static constexpr int numWaveformIcons = 6;
static constexpr int numFilterShapeIcons = 3;

// In the order of the "LFO_WAVEFORM" choices: Triangle, Sine, Square, Ramp Up, Ramp Down, S&H.
// An index out of range gives an empty resource.
Resource waveformIcon (int shapeIndex) noexcept;

// Low-pass, band-pass, high-pass, in the order of the filter mix from 0 to 1.
Resource filterShapeIcon (int index) noexcept;

juce::String toText (Resource resource);

// Null when the text is not an XML document or holds no drawable SVG.
std::unique_ptr<juce::Drawable> parseSvg (const juce::String& svgText);

// The icons are drawn with strokes of width 2; the highlighted ones use 3.
juce::String withBoldStrokes (const juce::String& iconText);
} // namespace Zelto::Resources
