/*
 * Parses the large logo's SVG once at construction and paints it centred, scaled to fit the
 * component without distortion.
 */
#include "ui/logos/UiLogoComponent.h"

#include "ui/Resources.h"
#include "ui/logos/LogoSvgContent.h"

UiLogoComponent::UiLogoComponent()
{
    setBufferedToImage (true);
    logoDrawable = Zelto::Resources::parseSvg (uiLogoSvgContent);
}

UiLogoComponent::~UiLogoComponent() = default;

void UiLogoComponent::paint (juce::Graphics& g)
{
    // Nothing is drawn when parsing gave no drawable.
    if (logoDrawable != nullptr)
        logoDrawable->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

void UiLogoComponent::resized()
{
    // The artwork is fitted when painting.
}
