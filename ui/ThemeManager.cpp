/*
 * Holds the three fixed theme records and the module-wide current index. Construction reads the
 * saved index through the settings singleton. setTheme clamps the new index, stores it and saves
 * it, then runs the registered callbacks, so anything they repaint already sees the new record. If
 * the settings store has no properties object, the index starts at 0 and changes are not saved.
 */
#include "ui/ThemeManager.h"

#include "ui/SettingsManager.h"

// Each record lists, in order: id, name, background red/green/blue, noise flag, noise colour,
// control colour, value text colour, accent colour and text shadow alpha. Only the third record
// turns the noise overlay off.
const ThemeManager::Theme ThemeManager::kThemes[ThemeManager::numThemes] = {
    { "classic",
      "Classic",
      { 9, 122, 192 },
      1,
      juce::Colours::white,
      juce::Colours::white,
      juce::Colours::white,
      juce::Colour (0xFF0A80C9),
      0.3f },
    { "charcoal",
      "Charcoal",
      { 40, 42, 48 },
      1,
      juce::Colour (0xFF646464),
      juce::Colour (0xFFC8CAD2),
      juce::Colour (0xFFC8CAD2),
      juce::Colour (0xFF1E2026),
      0.3f },
    { "funk",
      "Funk",
      { 200, 160, 2 },
      0,
      juce::Colour (0xFF0000FF).withMultipliedAlpha (0.0625f),
      juce::Colour (0xFFC010A0),
      juce::Colours::white,
      juce::Colour (0xFFDC19B9),
      0.25f },
};

ThemeManager& ThemeManager::getInstance()
{
    static ThemeManager instance;
    return instance;
}

ThemeManager::ThemeManager()
{
    // Constructing the settings store here makes it outlive this object at module unload.
    auto& settings = SettingsManager::getInstance();
    // readThemeIndex already clamps to 0..2, which matches numThemes, so kThemes[currentIndex]
    // stays in range.
    currentIndex = settings.getProperties() != nullptr ? settings.readThemeIndex() : 0;
}

void ThemeManager::setTheme (int index)
{
    // Clamping comes before the equality test, so 7 becomes 2 and does nothing if theme 2 is
    // already current.
    index = juce::jlimit (0, numThemes - 1, index);

    if (index == currentIndex)
        return;

    currentIndex = index;

    auto& settings = SettingsManager::getInstance();

    if (settings.getProperties() != nullptr)
        settings.writeThemeIndex (currentIndex);

    // addListener stores empty callbacks as given, so each one is tested before it is called.
    for (auto& [owner, callback] : listeners)
        if (callback)
            callback();
}

void ThemeManager::addListener (const void* owner, std::function<void()> callback)
{
    listeners[owner] = std::move (callback);
}

void ThemeManager::removeListener (const void* owner)
{
    listeners.erase (owner);
}
