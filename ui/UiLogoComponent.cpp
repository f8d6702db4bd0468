/*
 * Draws the embedded logo SVG, parsed once at construction, centred and scaled to fit the bounds.
 * Buffering to an image keeps repaints from redrawing the vector paths.
 */
#include "ui/UiLogoComponent.h"

#include "ui/LogoSvgContent.h"
#include "ui/Resources.h"

UiLogoComponent::UiLogoComponent()
{
    setBufferedToImage (true);
    logoDrawable = Zelto::Resources::parseSvg (uiLogoSvgContent);
}

UiLogoComponent::~UiLogoComponent() = default;

void UiLogoComponent::paint (juce::Graphics& g)
{
    // With no drawable the component paints nothing.
    if (logoDrawable != nullptr)
        logoDrawable->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

void UiLogoComponent::resized()
{
    // The artwork is fitted when painting.
}
