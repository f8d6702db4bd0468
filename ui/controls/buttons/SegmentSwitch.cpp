/*
 * General form of the segment switches: the number of segments is the length of the text vector
 * given to the protected constructor. Hit-testing and painting go through SegmentSwitchLook, and a
 * press that changes the selection stores it, repaints and calls onChange.
 */
#include "ui/controls/buttons/SegmentSwitch.h"

#include "ui/controls/buttons/SegmentSwitchLook.h"

SegmentSwitch::SegmentSwitch (std::vector<const char*> segmentTexts)
    : texts (std::move (segmentTexts))
{
    setRepaintsOnMouseActivity (true);
}

SegmentSwitch::~SegmentSwitch() = default;

float SegmentSwitch::segmentWidth() const noexcept
{
    // The text vector must not be empty: this divides by the count, and setSelectedIndex clamps to
    // the count minus one.
    return (float) getWidth() / (float) numSegments();
}

void SegmentSwitch::setSelectedIndex (int index)
{
    index = juce::jlimit (0, numSegments() - 1, index);

    if (index == selectedIndex)
        return;

    selectedIndex = index;
    repaint();
}

void SegmentSwitch::mouseDown (const juce::MouseEvent& e)
{
    const auto index = SegmentSwitchLook::segmentIndexAt (e.x, segmentWidth(), numSegments());

    if (index == selectedIndex)
        return;

    selectedIndex = index;
    repaint();

    if (onChange)
        onChange (selectedIndex);
}

void SegmentSwitch::paint (juce::Graphics& g)
{
    // The vector holds only pointers, so the strings they point to must live as long as the
    // switch.
    SegmentSwitchLook::paint (g, (float) getWidth(), (float) getHeight(), segmentWidth(), texts.data(), numSegments(), selectedIndex);
}
