#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the segment switches share: which segment a press hits, where each part is drawn, and
// the painting itself. Each switch gives its own segment width and texts.
namespace SegmentSwitchLook
{
// The whole-pixel x position divided by the segment width, truncated toward zero and clamped to
// the segments. On a switch without width a press right of it selects the last segment and any
// other the first.
int segmentIndexAt (int x, float segmentWidth, int numSegments) noexcept;

juce::Line<float> separator (int index, float segmentWidth, float height) noexcept;
juce::Rectangle<float> segmentBounds (int index, float segmentWidth, float height) noexcept;

// The white block behind the selected text, inset so that it never covers a separator.
juce::Rectangle<float> selectionBlock (int index, float segmentWidth, float height) noexcept;

void paint (juce::Graphics& g, float width, float height, float segmentWidth, const char* const* texts, int numSegments, int selectedIndex);
} // namespace SegmentSwitchLook
