/*
 * Three-segment switch for the factors 1, 2 and 4. A press maps its x to a segment through the
 * shared SegmentSwitchLook helpers, stores the index, repaints and reports it. Painting goes
 * wholly through SegmentSwitchLook using the stored index, and mouse activity also repaints.
 */
#include "ui/controls/buttons/OversamplingSwitch.h"

#include "ui/controls/buttons/SegmentSwitchLook.h"

OversamplingSwitch::OversamplingSwitch()
{
    setRepaintsOnMouseActivity (true);
}

OversamplingSwitch::~OversamplingSwitch() = default;

float OversamplingSwitch::segmentWidth() const noexcept
{
    // Divides by 3 directly, which must stay in step with numSegments.
    return (float) getWidth() / 3.0f;
}

void OversamplingSwitch::setSelectedIndex (int index)
{
    index = juce::jlimit (0, numSegments - 1, index);

    if (index == selectedIndex)
        return;

    selectedIndex = index;
    repaint();
}

void OversamplingSwitch::mouseDown (const juce::MouseEvent& e)
{
    // segmentIndexAt already clamps, so a press on an edge, or on a switch with no width, still
    // yields 0..2.
    const auto index = SegmentSwitchLook::segmentIndexAt (e.x, segmentWidth(), numSegments);

    if (index == selectedIndex)
        return;

    selectedIndex = index;
    repaint();

    // repaint() only queues a repaint; the callback runs after the new index is stored.
    if (onChange)
        onChange (selectedIndex);
}

void OversamplingSwitch::paint (juce::Graphics& g)
{
    static constexpr const char* texts[numSegments] { "1", "2", "4" };
    SegmentSwitchLook::paint (g, (float) getWidth(), (float) getHeight(), segmentWidth(), texts, numSegments, selectedIndex);
}
