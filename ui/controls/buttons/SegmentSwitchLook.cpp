/*
 * Shared, stateless hit-testing, geometry and painting for the segment switches. Callers pass
 * their own width, segment width, texts and selected index. paint reads the current theme's accent
 * on each call, so every switch follows a theme change on its next repaint.
 */
#include "ui/controls/buttons/SegmentSwitchLook.h"

#include "ui/ThemeManager.h"
#include "ui/Typography.h"

namespace SegmentSwitchLook
{
int segmentIndexAt (int x, float segmentWidth, int numSegments) noexcept
{
    // Example: x 50 on 40-wide segments gives 1.25, which truncates to segment 1. A negative x
    // gives a negative quotient and falls to 0.
    const auto position = (float) x / segmentWidth;

    // Compared before converting: with no width the quotient is infinite or not a number.
    if (! (position >= 1.0f))
        return 0;

    // Testing as a float first means a huge quotient is never converted to int.
    if (position >= (float) numSegments)
        return numSegments - 1;

    // The two tests above already put position between 1 and the segment count, so jlimit only
    // guards the truncation.
    return juce::jlimit (0, numSegments - 1, (int) position);
}

juce::Line<float> separator (int index, float segmentWidth, float height) noexcept
{
    const auto x = (float) index * segmentWidth;
    // Separators stop 3 pixels short of the top and bottom. Index 0 would lie on the left edge, so
    // paint starts at 1.
    return { x, 3.0f, x, height - 3.0f };
}

juce::Rectangle<float> segmentBounds (int index, float segmentWidth, float height) noexcept
{
    return { (float) index * segmentWidth, 0.0f, segmentWidth, height };
}

juce::Rectangle<float> selectionBlock (int index, float segmentWidth, float height) noexcept
{
    const auto inset = 0.12f * segmentWidth;
    // The inset is 12% of the segment width on each side. A 40-wide segment gets 4.8, giving a
    // 30.4-wide block that sits 2 pixels in from the top and bottom.
    return { (float) index * segmentWidth + inset, 2.0f, segmentWidth - 2.0f * inset, height - 4.0f };
}

void paint (juce::Graphics& g, float width, float height, float segmentWidth, const char* const* texts, int numSegments, int selectedIndex)
{
    const auto accent = ThemeManager::getInstance().getCurrentTheme().accentColour;
    const auto separatorColour = juce::Colours::white.withAlpha (0.15f);

    // A translucent black backdrop over the whole switch, drawn before the separators and the
    // texts.
    g.setColour (juce::Colour (0x4D000000));
    g.fillRect (juce::Rectangle<float> (width, height));

    g.setColour (separatorColour);
    for (int k = 1; k < numSegments; ++k)
        g.drawLine (separator (k, segmentWidth, height), 1.0f);

    for (int i = 0; i < numSegments; ++i)
    {
        const auto selected = i == selectedIndex;

        if (selected)
        {
            g.setColour (juce::Colours::white);
            g.fillRect (selectionBlock (i, segmentWidth, height));
        }

        // A null typeface means the framework's default face, boldened, not the embedded Lato.
        g.setFont (Zelto::Typography::makeFont (nullptr, 10.8f).boldened());
        g.setColour (selected ? accent : juce::Colours::white.withAlpha (0.55f));
        g.drawText (texts[i], segmentBounds (i, segmentWidth, height), juce::Justification::centred, false);
    }
}
} // namespace SegmentSwitchLook
