#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>

// The module-wide colour theme: which of the three records is current, remembered in the
// settings file, with change callbacks for the open editors. Message thread only.
class ThemeManager
{
public:
    struct Theme
    {
        const char* id;
        const char* name;
        juce::uint8 background[3]; // red, green, blue
        juce::uint8 noise; // 1: the editor draws its noise overlay
        juce::Colour noiseColour;
        juce::Colour controlColour;
        juce::Colour valueTextColour;
        juce::Colour accentColour;
        float textShadowAlpha;

        juce::Colour getBackgroundColour() const noexcept { return juce::Colour (background[0], background[1], background[2]); }
    };

    static constexpr int numThemes = 3;
    static const Theme kThemes[numThemes];

    static ThemeManager& getInstance();

    const Theme& getCurrentTheme() const noexcept { return kThemes[currentIndex]; }
    int getCurrentIndex() const noexcept { return currentIndex; }

    // Makes another theme current, saves it at once and calls every callback, lowest owner
    // address first. The current index again does nothing.
    void setTheme (int index);

    // One callback per owner: registering an owner again replaces its callback.
    void addListener (const void* owner, std::function<void()> callback);
    void removeListener (const void* owner);

private:
    ThemeManager();

    int currentIndex = 0;
    std::map<const void*, std::function<void()>> listeners;

    JUCE_DECLARE_NON_COPYABLE (ThemeManager)
};
