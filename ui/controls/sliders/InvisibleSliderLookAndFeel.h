#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Installed on a control's own slider when the control paints the slider's look itself: the
// slider keeps its range, value, mouse handling and attachment, but draws nothing and never
// shows its value box.
class InvisibleSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~InvisibleSliderLookAndFeel() override;

    void drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;
};
