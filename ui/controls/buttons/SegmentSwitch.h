#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A row of equal segments with one selected. It owns no parameter: a press that changes the
// selection reports the new index through onChange, and the owner shows a value that changed
// elsewhere with setSelectedIndex.
class SegmentSwitch : public juce::Component, public juce::SettableTooltipClient
{
public:
    ~SegmentSwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Clamped to the segments; never calls onChange.
    void setSelectedIndex (int index);
    int getSelectedIndex() const noexcept { return selectedIndex; }

    // Called with the new index, already stored, after a press changed the selection.
    std::function<void (int)> onChange;

protected:
    explicit SegmentSwitch (std::vector<const char*> segmentTexts);

private:
    int numSegments() const noexcept { return (int) texts.size(); }
    float segmentWidth() const noexcept;

    const std::vector<const char*> texts;
    int selectedIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentSwitch)
};
