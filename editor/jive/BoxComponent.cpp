/*
 * Fills a box's whole bounds with its background, rounding the corners only when the radius is
 * positive.
 */
#include "editor/jive/BoxComponent.h"

namespace jive
{
BoxComponent::BoxComponent (Background backgroundToUse, float radius)
    : background (std::move (backgroundToUse))
    , borderRadius (radius)
{
}

void BoxComponent::paint (juce::Graphics& g)
{
    // An empty background draws nothing and leaves the box transparent.
    if (background.isEmpty())
        return;

    const auto area = getLocalBounds().toFloat();
    g.setFillType (background.getFill (area));

    if (borderRadius > 0.0f)
        g.fillRoundedRectangle (area, borderRadius);
    else
        g.fillRect (area);
}
} // namespace jive
