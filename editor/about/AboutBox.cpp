/*
 * Builds the about panel from the theme list and keeps the theme buttons' toggle marks in step
 * with the current theme each time the panel is shown. It draws the texts at positions and sizes
 * from AboutBoxLayout. A click anywhere but on a button hides the panel; a theme button hides it
 * and then applies its theme through the ThemeManager singleton.
 */
#include "editor/about/AboutBox.h"

#include "editor/about/AboutBoxLayout.h"
#include "editor/about/AboutTexts.h"
#include "ui/ThemeManager.h"
#include "ui/Typography.h"

// themeButtons has a fixed size of three, so a change in the number of themes fails here rather
// than indexing past the array.
static_assert (ThemeManager::numThemes == 3, "one theme button per theme");

AboutBox::AboutBox()
{
    logoComponent = std::make_unique<UiLogoComponent>();
    addAndMakeVisible (*logoComponent);

    for (int j = 0; j < ThemeManager::numThemes; ++j)
    {
        const auto& theme = ThemeManager::kThemes[j];
        const auto background = theme.getBackgroundColour();
        auto& button = themeButtons[(size_t) j];

        button.setButtonText (theme.name);
        button.setClickingTogglesState (false); // only visibilityChanged marks the current theme
        button.setColour (juce::TextButton::buttonColourId, background.darker (0.4f));
        button.setColour (juce::TextButton::buttonOnColourId, background.brighter (0.1f));
        button.setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.75f));
        button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        // j is captured by value, so each button applies the theme at its own index.
        button.onClick = [this, j]
        {
            setVisible (false);
            ThemeManager::getInstance().setTheme (j);
        };
        addAndMakeVisible (button);
    }
}

AboutBox::~AboutBox() = default;

void AboutBox::mouseDown (const juce::MouseEvent&)
{
    setVisible (false);
}

void AboutBox::visibilityChanged()
{
    if (! isVisible())
        return;

    const auto current = ThemeManager::getInstance().getCurrentIndex();

    // Set without notification, so marking the toggles runs no onClick.
    for (int j = 0; j < (int) themeButtons.size(); ++j)
        themeButtons[(size_t) j].setToggleState (j == current, juce::dontSendNotification);
}

void AboutBox::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (logoComponent != nullptr)
        logoComponent->setBounds (AboutBoxLayout::logoBounds (width, height));

    for (int j = 0; j < (int) themeButtons.size(); ++j)
        themeButtons[(size_t) j].setBounds (AboutBoxLayout::themeButtonBounds (width, height, j));
}

void AboutBox::paint (juce::Graphics& g)
{
    using AboutBoxLayout::Line;

    const auto width = getWidth();
    const auto height = getHeight();

    const auto background = ThemeManager::getInstance().getCurrentTheme().getBackgroundColour();
    g.setColour (background.withMultipliedBrightness (0.25f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);

    g.setColour (juce::Colours::white.withAlpha (0.2f));
    // Inset by half a pixel so that the one-pixel stroke falls inside the bounds. jmax keeps the
    // size from going negative when the panel is under one pixel wide or high.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1), 6.0f, 1.0f);

    // Each line takes its rectangle and font height from the layout for the current size. The
    // final true lets drawText end text that does not fit with an ellipsis.
    auto drawLine = [&] (Line line, const juce::Typeface::Ptr& typeface, const juce::String& text)
    {
        g.setFont (Zelto::Typography::makeFont (typeface, AboutBoxLayout::fontHeight (height, line)));
        g.drawText (text, AboutBoxLayout::lineBounds (width, height, line), juce::Justification::centred, true);
    };

    g.setColour (juce::Colours::white);
    drawLine (Line::title, Zelto::Typography::latoBold(), AboutTexts::title());
    drawLine (Line::maker, Zelto::Typography::latoRegular(), AboutTexts::makerLine());
    drawLine (Line::version, Zelto::Typography::latoRegular(), AboutTexts::versionLine());
    drawLine (Line::makeDate, Zelto::Typography::latoRegular(), AboutTexts::makeDateLine());

    // The caption is drawn dimmer than the lines above it.
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    drawLine (Line::caption, Zelto::Typography::latoRegular(), AboutTexts::caption);
}
