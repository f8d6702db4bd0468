/*
 * Hands out the compiled-in SVG icons by index: six waveform shapes and three filter shapes, with
 * any other index, negative ones included, giving a null pointer and a size of 0. toText turns a
 * resource into text and is empty for such a resource. parseSvg builds a drawable from that text
 * and returns null on failure. withBoldStrokes widens the strokes before parsing.
 */
#include "ui/Resources.h"

#include "BinaryData.h"

namespace Zelto::Resources
{
// Looked up at call time: the data pointers live in another translation unit and are not
// constants that a table here could safely copy while the module loads.
Resource waveformIcon (int shapeIndex) noexcept
{
    switch (shapeIndex)
    {
        case 0:
            return { BinaryData::waveform_tri_svg, BinaryData::waveform_tri_svgSize };
        case 1:
            return { BinaryData::waveform_sine_svg, BinaryData::waveform_sine_svgSize };
        case 2:
            return { BinaryData::waveform_sqr_svg, BinaryData::waveform_sqr_svgSize };
        case 3:
            return { BinaryData::waveform_ramp_up_svg, BinaryData::waveform_ramp_up_svgSize };
        case 4:
            return { BinaryData::waveform_ramp_down_svg, BinaryData::waveform_ramp_down_svgSize };
        case 5:
            return { BinaryData::waveform_sh_svg, BinaryData::waveform_sh_svgSize };
        default:
            return { nullptr, 0 };
    }
}

Resource filterShapeIcon (int index) noexcept
{
    switch (index)
    {
        case 0:
            return { BinaryData::icon_lp_svg, BinaryData::icon_lp_svgSize };
        case 1:
            return { BinaryData::icon_bp_svg, BinaryData::icon_bp_svgSize };
        case 2:
            return { BinaryData::icon_hp_svg, BinaryData::icon_hp_svgSize };
        default:
            return { nullptr, 0 };
    }
}

juce::String toText (Resource resource)
{
    // Keeps fromUTF8 away from a null pointer or a size that is not positive.
    if (resource.data == nullptr || resource.size <= 0)
        return {};

    return juce::String::fromUTF8 (resource.data, resource.size);
}

std::unique_ptr<juce::Drawable> parseSvg (const juce::String& svgText)
{
    // getDocumentElement is null when the text does not parse as XML, which returns null here.
    if (auto xml = juce::XmlDocument (svgText).getDocumentElement())
        return juce::Drawable::createFromSVG (*xml);

    return nullptr;
}

juce::String withBoldStrokes (const juce::String& iconText)
{
    // Only the exact attribute text stroke-width="2" changes; other widths and spellings are left
    // as they are.
    return iconText.replace ("stroke-width=\"2\"", "stroke-width=\"3\"");
}
} // namespace Zelto::Resources
