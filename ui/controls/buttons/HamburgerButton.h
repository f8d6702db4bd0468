#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Where the settings button draws its bars, in the button's own coordinates.
namespace HamburgerGeometry
{
static constexpr int numBars = 3;
static constexpr float barThickness = 2.0f;

// The bars and their gaps fill the band between the top and bottom margins.
juce::Rectangle<float> barBounds (int index, float width, float height) noexcept;

// Opaque under the pointer, dimmed otherwise.
float barAlpha (bool mouseOver) noexcept;
} // namespace HamburgerGeometry

// The three-bar button that opens the settings. Fixed white whatever the theme; brighter while
// the pointer is over it.
class HamburgerButton : public juce::Component, public juce::SettableTooltipClient
{
public:
    HamburgerButton();
    ~HamburgerButton() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Called at every press, of any button; empty after construction.
    std::function<void()> onClick;

private:
    void hoverChanged();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HamburgerButton)
};
