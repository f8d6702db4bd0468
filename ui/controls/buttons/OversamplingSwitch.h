#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Three segments "1", "2" and "4" for the oversampling factor. It owns no parameter: a press
// that changes the selection reports the new index through onChange, and the owner shows a
// value that changed elsewhere with setSelectedIndex.
class OversamplingSwitch : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr int numSegments = 3;

    OversamplingSwitch();
    ~OversamplingSwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Clamped to the segments; never calls onChange.
    void setSelectedIndex (int index);
    int getSelectedIndex() const noexcept { return selectedIndex; }

    // Called with the new index, already stored, after a press changed the selection.
    std::function<void (int)> onChange;

private:
    float segmentWidth() const noexcept;

    int selectedIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OversamplingSwitch)
};
