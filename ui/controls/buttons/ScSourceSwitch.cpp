/*
 * Two-segment switch for the side-chain source, INT and EXT. A press maps its x to a segment
 * through the shared SegmentSwitchLook helpers, stores the index, repaints and reports it.
 * Painting goes wholly through SegmentSwitchLook.
 */
#include "ui/controls/buttons/ScSourceSwitch.h"

#include "ui/controls/buttons/SegmentSwitchLook.h"

ScSourceSwitch::ScSourceSwitch()
{
    setRepaintsOnMouseActivity (true);
}

ScSourceSwitch::~ScSourceSwitch() = default;

float ScSourceSwitch::segmentWidth() const noexcept
{
    // Half the width, matching two segments. On an 80-wide switch a press at x 40 gives a quotient
    // of exactly 1 and selects EXT.
    return (float) getWidth() * 0.5f;
}

void ScSourceSwitch::setSelectedIndex (int index)
{
    index = juce::jlimit (0, numSegments - 1, index);

    if (index == selectedIndex)
        return;

    selectedIndex = index;
    repaint();
}

void ScSourceSwitch::mouseDown (const juce::MouseEvent& e)
{
    // The result is already clamped to 0..1.
    const auto index = SegmentSwitchLook::segmentIndexAt (e.x, segmentWidth(), numSegments);

    if (index == selectedIndex)
        return;

    selectedIndex = index;
    repaint();

    // The stored index is updated before the callback, so reading getSelectedIndex inside it gives
    // the new value.
    if (onChange)
        onChange (selectedIndex);
}

void ScSourceSwitch::paint (juce::Graphics& g)
{
    static constexpr const char* texts[numSegments] { "INT", "EXT" };
    SegmentSwitchLook::paint (g, (float) getWidth(), (float) getHeight(), segmentWidth(), texts, numSegments, selectedIndex);
}
