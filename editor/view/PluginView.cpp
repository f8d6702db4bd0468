/*
 * Builds the editor's layout as a value tree of jive elements: an Editor root of 640 by 740 with a
 * vertical gradient background, holding a header, a body of control columns and a modulation
 * section with two panels. Groups carry display block and an optional style, containers only an id
 * and a box, and captions are Text elements with a style object. The background colours are read
 * from the current theme when the tree is built and stored as text, so a later theme change does
 * not reach a tree already made.
 */
#include "editor/view/PluginView.h"

#include "editor/view/ViewStyles.h"
#include "ui/ThemeManager.h"

namespace
{
// Every group gets display block; a style is set only when one is passed, since a default var is
// void and leaves the property absent.
juce::ValueTree group (const char* id, int x, int y, int width, int height, const juce::var& style = {})
{
    juce::ValueTree element ("Component");
    element.setProperty ("id", id, nullptr)
        .setProperty ("display", "block", nullptr)
        .setProperty ("x", x, nullptr)
        .setProperty ("y", y, nullptr)
        .setProperty ("width", width, nullptr)
        .setProperty ("height", height, nullptr);

    if (! style.isVoid())
        element.setProperty ("style", style, nullptr);

    return element;
}

// Same box as a group but with no display or style property.
juce::ValueTree container (const char* id, int x, int y, int width, int height)
{
    juce::ValueTree element ("Component");
    element.setProperty ("id", id, nullptr)
        .setProperty ("x", x, nullptr)
        .setProperty ("y", y, nullptr)
        .setProperty ("width", width, nullptr)
        .setProperty ("height", height, nullptr);
    return element;
}

// The justification is passed as text, centred unless given; the style object is stored as a var
// property.
juce::ValueTree caption (const char* text, int x, int y, int width, int height, jive::Object* style, const char* justification = "centred")
{
    juce::ValueTree element ("Text");
    element.setProperty ("text", text, nullptr)
        .setProperty ("x", x, nullptr)
        .setProperty ("y", y, nullptr)
        .setProperty ("width", width, nullptr)
        .setProperty ("height", height, nullptr)
        .setProperty ("justification", justification, nullptr)
        .setProperty ("style", juce::var (style), nullptr);
    return element;
}

// ValueTree copies share their data, so parent refers to the same tree the caller passed; children
// are appended in list order with no undo manager.
juce::ValueTree withChildren (juce::ValueTree parent, std::initializer_list<juce::ValueTree> children)
{
    for (const auto& child : children)
        parent.appendChild (child, nullptr);

    return parent;
}

juce::var panelStyle (const juce::String& shadow)
{
    // Panels use the header's shadow fill, with corners of radius 8.
    return new jive::Object { { "background", shadow }, { "border-radius", 8 } };
}
} // namespace

juce::ValueTree createPluginView()
{
    const auto shadow = pv::shadowColourText();
    const auto base = ThemeManager::getInstance().getCurrentTheme().getBackgroundColour();
    const auto baseText = pv::hexColourText (base);
    // Both colours become hex text, the form the gradient stops take.
    const auto topText = pv::hexColourText (pv::gradientTopColour (base));

    // Stop keys are positions as text: the top colour at 0.0, the theme background at 1.0.
    auto* stops = new jive::Object { { "0.0", topText }, { "1.0", baseText } };
    auto* gradient = new jive::Object { { "gradient", "linear" }, { "orientation", "vertical" }, { "stops", stops } };
    auto* windowStyle = new jive::Object { { "background", gradient }, { "font-family", "Lato" } };

    juce::ValueTree root ("Editor");
    // Sets the 640 by 740 size, the gradient and the Lato font family on the root element.
    root.setProperty ("display", "block", nullptr)
        .setProperty ("width", 640, nullptr)
        .setProperty ("height", 740, nullptr)
        .setProperty ("style", windowStyle, nullptr);

    using pv::controlLabelStyle;
    using pv::panelLabelStyle;

    // A 50-tall strip with two 34-tall slots inset 8 from the top; the right slot spans x 547 to
    // 631.
    auto header = withChildren (group ("PLUGIN_HEADER", 0, 0, 640, 50, new jive::Object { { "background", shadow } }),
                                {
                                    container ("HAMBURGER_CONTAINER", 8, 8, 34, 34),
                                    container ("OVERSAMPLING_CONTAINER", 547, 8, 84, 34),
                                });

    // The body sits under the header at y 50 and is 340 tall, ending at 390. DRY_WET_CONTAINER is
    // made with group, so unlike the other slots it carries display block.
    auto body = withChildren (group ("PLUGIN_BODY", 0, 50, 640, 340),
                              {
                                  withChildren (group ("INPUT_COL", 12, 12, 60, 340),
                                                {
                                                    container ("DRIVE_CONTAINER", 0, 0, 60, 280),
                                                    caption ("INPUT", 0, 288, 60, 20, controlLabelStyle()),
                                                }),
                                  withChildren (group ("COL_FC_MIX", 118, 0, 240, 340),
                                                {
                                                    container ("CUTOFF_CONTAINER", -10, 20, 240, 240),
                                                    caption ("CUTOFF", -10, 8, 240, 20, controlLabelStyle()),
                                                    container ("FILTER_MIX_CONTAINER", -20, 288, 280, 36),
                                                    caption ("FILTER MIX", 0, 336, 240, 20, controlLabelStyle()),
                                                    container ("OTAJFET_CONTAINER", 185, 210, 52, 52),
                                                }),
                                  withChildren (group ("COL_Q_SLOPE", 350, 0, 240, 340),
                                                {
                                                    container ("RESONANCE_CONTAINER", 40, 56, 160, 160),
                                                    caption ("RESONANCE", 0, 220, 240, 20, controlLabelStyle()),
                                                    caption ("SLOPE", 0, 252, 240, 20, controlLabelStyle()),
                                                    container ("SLOPE_CONTAINER", 60, 276, 120, 40),
                                                    caption ("dB / oct", 0, 320, 240, 20, controlLabelStyle()),
                                                }),
                                  group ("DRY_WET_CONTAINER", 520, 12, 52, 52),
                                  withChildren (group ("OUTPUT_COL", 576, 12, 60, 340),
                                                {
                                                    container ("OUTPUT_CONTAINER", 0, 0, 60, 280),
                                                    caption ("OUTPUT", 0, 288, 60, 20, controlLabelStyle()),
                                                }),
                              });

    // Two panels side by side, LFO 280 wide at x 20 and opto 298 wide at x 322, both 356 tall with
    // rounded shadow backgrounds.
    auto lfoPanel = withChildren (group ("LFO_PANEL", 20, 16, 280, 356, panelStyle (shadow)),
                                  {
                                      caption ("LFO", 0, 8, 280, 24, panelLabelStyle()),
                                      withChildren (group ("LFO_COL1", 12, 45, 142, 280),
                                                    {
                                                        caption ("SYNC", 0, 0, 142, 20, controlLabelStyle()),
                                                        container ("LFO_SYNC_CONTAINER", 10, 24, 120, 40),
                                                        container ("WAVEFORM_CONTAINER", 0, 102, 140, 140),
                                                        caption ("SHAPE", 0, 250, 142, 20, controlLabelStyle()),
                                                    }),
                                      withChildren (group ("LFO_COL2", 168, 45, 100, 280),
                                                    {
                                                        container ("LFO_SPEED_CONTAINER", 10, 20, 80, 100),
                                                        caption ("RATE", 0, 0, 100, 20, controlLabelStyle()),
                                                        container ("LFO_INTENSITY_CONTAINER", 10, 140, 80, 100),
                                                        caption ("INTENSITY", 0, 235, 100, 20, controlLabelStyle()),
                                                    }),
                                  });

    // The title is left-justified in a 194-wide caption, which ends where the source slot begins
    // at x 202.
    auto optoPanel = withChildren (group ("OPTO_PANEL", 322, 16, 298, 356, panelStyle (shadow)),
                                   {
                                       caption ("OPTO FOLLOWER", 8, 8, 194, 24, panelLabelStyle(), "left"),
                                       container ("SC_SOURCE_CONTAINER", 202, 8, 88, 23),
                                       container ("ENV_ATTACK_CONTAINER", 38, 64, 80, 100),
                                       caption ("ATTACK", 18, 45, 120, 20, controlLabelStyle()),
                                       container ("ENV_RELEASE_CONTAINER", 168, 64, 80, 100),
                                       caption ("RELEASE", 148, 45, 120, 20, controlLabelStyle()),
                                       container ("ENV_SENSITIVITY_CONTAINER", 38, 185, 80, 100),
                                       caption ("SENS", 18, 280, 120, 20, controlLabelStyle()),
                                       container ("ENV_INTENSITY_CONTAINER", 168, 185, 80, 100),
                                       caption ("INTENSITY", 148, 280, 120, 20, controlLabelStyle()),
                                   });

    // The modulation section starts at y 392 and holds both panels.
    auto modulation = withChildren (group ("MOD_SECTION", 0, 392, 640, 388), { lfoPanel, optoPanel });

    // Children go in as header, body, modulation.
    return withChildren (root, { header, body, modulation });
}
