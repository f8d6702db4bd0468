#include "ui/controls/sliders/InvisibleSliderLookAndFeel.h"

namespace
{
// The slider adds its value box with addAndMakeVisible right after creating it, which would
// undo a plain setVisible (false): this label hides itself again whenever it is shown.
class HiddenValueLabel : public juce::Label
{
public:
    void visibilityChanged() override
    {
        if (isVisible())
            setVisible (false);
    }
};
} // namespace

InvisibleSliderLookAndFeel::~InvisibleSliderLookAndFeel() = default;

void InvisibleSliderLookAndFeel::drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider::SliderStyle, juce::Slider&)
{
}

void InvisibleSliderLookAndFeel::drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&)
{
}

juce::Label* InvisibleSliderLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    std::unique_ptr<juce::Label> base (juce::LookAndFeel_V4::createSliderTextBox (slider));

    if (base == nullptr)
        return nullptr;

    // The base's label, in a form that stays hidden; it never paints, so only its text matters.
    auto label = std::make_unique<HiddenValueLabel>();
    label->setJustificationType (base->getJustificationType());

    label->setVisible (false);
    return label.release();
}
