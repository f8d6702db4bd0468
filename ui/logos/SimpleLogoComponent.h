#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The small logo in the editor's header. Draws the artwork centred and as large as fits, without distortion.
class SimpleLogoComponent : public juce::Component
{
public:
    SimpleLogoComponent();
    ~SimpleLogoComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<juce::Drawable> logoDrawable; // empty when the artwork did not parse

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleLogoComponent)
};
