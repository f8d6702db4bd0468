#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where the two-state switch draws its parts, in the switch's own coordinates.
namespace SwitchGeometry
{
juce::Rectangle<float> thumbBounds (float width, float height, bool on) noexcept;

// The two text boxes are a whole number of pixels wide, the half width truncated.
juce::Rectangle<float> offTextBounds (float width, float height) noexcept;
juce::Rectangle<float> onTextBounds (float width, float height) noexcept;
} // namespace SwitchGeometry

// A pill with two short texts and a white thumb over the chosen one. The state lives in a hidden
// toggle button, which the editor binds; a press anywhere on the switch flips it.
class SwitchButton : public juce::Component, public juce::SettableTooltipClient
{
public:
    SwitchButton (juce::String offText, juce::String onText);
    ~SwitchButton() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::ToggleButton toggleButton;

private:
    juce::String offText;
    juce::String onText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchButton)
};
