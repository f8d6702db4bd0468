/*
 * Draws three white bars laid out from the current size and calls onClick when pressed. Entering
 * or leaving the pointer repaints, which switches the bars between full and 0.7 alpha.
 */
#include "ui/controls/buttons/HamburgerButton.h"

namespace HamburgerGeometry
{
juce::Rectangle<float> barBounds (int index, float width, float height) noexcept
{
    // Example: a 40 by 30 button gives margins of 10 and 9, leaving a 12-pixel band. The bars take
    // 6 of it, so each gap is 3 and the bars start at y 9, 14 and 19, each 20 wide.
    const auto marginX = 0.25f * width;
    const auto marginY = 0.3f * height;
    // If the band is thinner than the bars, the gap turns negative and the bars overlap.
    const auto gap = (height - 2.0f * marginY - (float) numBars * barThickness) * 0.5f;
    return { marginX, marginY + (float) index * (gap + barThickness), width - 2.0f * marginX, barThickness };
}

float barAlpha (bool mouseOver) noexcept
{
    return mouseOver ? 1.0f : 0.7f;
}
} // namespace HamburgerGeometry

HamburgerButton::HamburgerButton()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

HamburgerButton::~HamburgerButton() = default;

void HamburgerButton::hoverChanged()
{
    repaint();
}

void HamburgerButton::mouseEnter (const juce::MouseEvent&)
{
    hoverChanged();
}

void HamburgerButton::mouseExit (const juce::MouseEvent&)
{
    hoverChanged();
}

void HamburgerButton::mouseDown (const juce::MouseEvent&)
{
    // Fires on the press itself, not on release.
    if (onClick)
        onClick();
}

void HamburgerButton::paint (juce::Graphics& g)
{
    using namespace HamburgerGeometry;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    g.setColour (juce::Colours::white.withAlpha (barAlpha (isMouseOver())));

    for (int i = 0; i < numBars; ++i)
        g.fillRect (barBounds (i, width, height));
}
