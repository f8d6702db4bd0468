#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Two segments "INT" and "EXT" for the side-chain source. It owns no parameter: a press that
// changes the selection reports the new index through onChange, and the owner shows a value
// that changed elsewhere with setSelectedIndex.
class ScSourceSwitch : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr int numSegments = 2;

    ScSourceSwitch();
    ~ScSourceSwitch() override;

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScSourceSwitch)
};
