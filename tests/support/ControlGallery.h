#pragma once

#include "support/RenderHelper.h"
#include "ui/ThemeManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// Renders controls the way a person sees them in the editor: over the theme's background, in
// every theme, at the minimum, middle and maximum of their range. The PNG files are named
// gallery-<Theme>-<Control>-<min|mid|max> and written when ZELTO_RENDER_DIR is set.
namespace ControlGallery
{
struct Position
{
    const char* name;
    double proportion;
};

inline constexpr std::array<Position, 3> positions { { { "min", 0.0 }, { "mid", 0.5 }, { "max", 1.0 } } };

// Makes theme `index` current; controls built afterwards take its colours.
inline const ThemeManager::Theme& useTheme (int index)
{
    ThemeManager::getInstance().setTheme (index);
    return ThemeManager::getInstance().getCurrentTheme();
}

inline void moveTo (juce::Slider& slider, double proportion)
{
    slider.setValue (slider.proportionOfLengthToValue (proportion), juce::sendNotificationSync);
}

inline juce::String fileName (const ThemeManager::Theme& theme, const juce::String& control, const Position& position)
{
    return juce::String ("gallery-") + theme.name + "-" + control + "-" + position.name;
}

// The control alone on a transparent image, and the same over the theme's background, which is
// what gets written.
struct Render
{
    juce::Image control;
    juce::Image onBackground;
};

inline Render render (juce::Component& component, int width, int height, const ThemeManager::Theme& theme, const juce::String& name)
{
    component.setVisible (true);
    auto image = RenderHelper::renderComponent (component, width, height);
    auto shown = RenderHelper::onBackground (image, theme.getBackgroundColour());
    RenderHelper::saveIfRequested (shown, name);
    return { image, shown };
}

inline bool imagesEqual (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}
} // namespace ControlGallery
