/*
 * Parses the small logo's SVG once at construction and paints it centred, scaled to fit the bounds
 * with its proportions kept.
 */
#include "ui/logos/SimpleLogoComponent.h"

#include "ui/Resources.h"
#include "ui/logos/LogoSvgContent.h"

SimpleLogoComponent::SimpleLogoComponent()
{
    // The rendered artwork is kept as an image, so repaints reuse it.
    setBufferedToImage (true);
    logoDrawable = Zelto::Resources::parseSvg (simpleLogoSvgContent);
}

SimpleLogoComponent::~SimpleLogoComponent() = default;

void SimpleLogoComponent::paint (juce::Graphics& g)
{
    if (logoDrawable != nullptr)
        logoDrawable->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

void SimpleLogoComponent::resized()
{
    // The artwork is fitted when painting.
}
