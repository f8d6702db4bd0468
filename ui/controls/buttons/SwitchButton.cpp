/*
 * Two-state pill switch. Its state is a hidden child ToggleButton that covers the switch; a press
 * anywhere flips it synchronously, and the button's state callback repaints. paint draws the dark
 * track and then a white thumb over the current half. The chosen text is drawn in the theme accent
 * on the thumb and the other in white; the accent is read on each paint.
 */
#include "ui/controls/buttons/SwitchButton.h"

#include "ui/ThemeManager.h"
#include "ui/Typography.h"

namespace SwitchGeometry
{
juce::Rectangle<float> thumbBounds (float width, float height, bool on) noexcept
{
    // Example: an 80 by 24 switch has a 36 by 20 thumb at x 2 when off and x 42 when on, leaving a
    // 2-pixel track border around it.
    const auto half = 0.5f * width;
    return { on ? 2.0f + half : 2.0f, 2.0f, half - 4.0f, height - 4.0f };
}

juce::Rectangle<float> offTextBounds (float width, float height) noexcept
{
    // The cast truncates: an 81-wide switch gets two 40-wide boxes at x 0 and x 40, and the last
    // pixel falls in neither.
    const auto boxWidth = (float) (int) (0.5f * width);
    return { 0.0f, 0.0f, boxWidth, height };
}

juce::Rectangle<float> onTextBounds (float width, float height) noexcept
{
    const auto box = offTextBounds (width, height);
    return box.withX (box.getWidth());
}
} // namespace SwitchGeometry

SwitchButton::SwitchButton (juce::String offTextToUse, juce::String onTextToUse)
    : offText (std::move (offTextToUse))
    , onText (std::move (onTextToUse))
{
    // addChildComponent leaves the button hidden, so it takes no mouse events and every press
    // reaches this switch's mouseDown.
    addChildComponent (toggleButton);
    // Repaints on every state change, including those the editor's binding makes from outside.
    toggleButton.onStateChange = [this]
    { repaint(); };
}

SwitchButton::~SwitchButton() = default;

void SwitchButton::resized()
{
    toggleButton.setBounds (getLocalBounds());
}

void SwitchButton::mouseDown (const juce::MouseEvent&)
{
    // Synchronous click and state notifications: the button attachment frames the change as one
    // gesture before this returns, and the switch repaints.
    toggleButton.setToggleState (! toggleButton.getToggleState(), juce::sendNotificationSync);
}

void SwitchButton::paint (juce::Graphics& g)
{
    using namespace SwitchGeometry;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto on = toggleButton.getToggleState();

    g.setColour (juce::Colour (0x4D000000));
    // The radius is half the height, so the track's ends are fully round.
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, 0.5f * height);

    g.setColour (juce::Colours::white);
    // The radius is half the thumb height, so the thumb's ends are fully round inside the track.
    g.fillRoundedRectangle (thumbBounds (width, height, on), 0.5f * (height - 4.0f));

    const auto accent = ThemeManager::getInstance().getCurrentTheme().accentColour;
    g.setFont (Zelto::Typography::makeFont (Zelto::Typography::latoBold(), 12.0f));

    g.setColour (on ? juce::Colours::white : accent);
    g.drawText (offText, offTextBounds (width, height), juce::Justification::centred, false);

    g.setColour (on ? accent : juce::Colours::white);
    g.drawText (onText, onTextBounds (width, height), juce::Justification::centred, false);
}
