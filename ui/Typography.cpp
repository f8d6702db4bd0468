/*
 * Builds each embedded Lato weight from its compiled-in font bytes on its first call and keeps it
 * for later calls. findTypeface maps a family and style onto those weights. resolveNamedFont
 * rebuilds a "Lato" font on the matching typeface and keeps its height, horizontal scale, extra
 * kerning and underline. makeFont falls back to the framework's default typeface when given null.
 */
#include "ui/Typography.h"

#include "BinaryData.h"

namespace Zelto::Typography
{
namespace
{
    juce::Typeface::Ptr createTypeface (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }
} // namespace

juce::Typeface::Ptr latoRegular()
{
    // A function-local static: built on the first call only, with initialisation the language
    // makes thread-safe; later calls return the same pointer.
    static const auto typeface = createTypeface (BinaryData::LatoRegular_ttf, BinaryData::LatoRegular_ttfSize);
    return typeface;
}

juce::Typeface::Ptr latoBold()
{
    static const auto typeface = createTypeface (BinaryData::LatoBold_ttf, BinaryData::LatoBold_ttfSize);
    return typeface;
}

juce::Typeface::Ptr latoBlack()
{
    static const auto typeface = createTypeface (BinaryData::LatoBlack_ttf, BinaryData::LatoBlack_ttfSize);
    return typeface;
}

juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height)
{
    if (typeface == nullptr)
        return juce::Font (height);

    return juce::Font (typeface).withHeight (height);
}

juce::Typeface::Ptr findTypeface (const juce::String& family, const juce::String& style)
{
    if (family != "Lato")
        return nullptr;

    // Black is tested before Bold, so a style such as "Black Bold" picks Black. Matching is
    // case-insensitive and finds the word anywhere in the style.
    if (style.containsIgnoreCase ("Black"))
        return latoBlack();

    if (style.containsIgnoreCase ("Bold"))
        return latoBold();

    return latoRegular();
}

juce::Font resolveNamedFont (const juce::Font& font)
{
    auto typeface = findTypeface (font.getTypefaceName(), font.getTypefaceStyle());

    if (typeface == nullptr)
        return font;

    // Besides height, scale and kerning, only the underline is copied across; the weight comes
    // from the typeface the style picked.
    auto resolved = makeFont (typeface, font.getHeight())
                        .withHorizontalScale (font.getHorizontalScale())
                        .withExtraKerningFactor (font.getExtraKerningFactor());
    resolved.setUnderline (font.isUnderlined());
    return resolved;
}
} // namespace Zelto::Typography
