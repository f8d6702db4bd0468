#include "editor/window/NoiseTile.h"
#include "engine/ParamIds.h"
#include "support/ControlGallery.h"
#include "support/OpenEditor.h"
#include "support/ProcessorHelpers.h"
#include "support/RenderHelper.h"

#include <gtest/gtest.h>

#include <thread>

// The colour theme: a change rebuilds every open editor in the new colours, with the parameter
// values untouched; the background, gradient and noise follow the theme.

namespace
{
// Marks a component, so that a rebuilt one (which may come at the same address) is told apart.
void mark (juce::Component& component) { component.getProperties().set ("builtBeforeTheChange", true); }
bool isMarked (juce::Component* component) { return component != nullptr && component->getProperties().contains ("builtBeforeTheChange"); }

int nextTheme() { return (ThemeManager::getInstance().getCurrentIndex() + 1) % ThemeManager::numThemes; }
} // namespace

TEST (EditorTheme, AChangeRebuildsEveryOpenEditorWithTheValuesUnchanged)
{
    ZeltoAudioProcessor first, second;
    ProcessorHelpers::setPlain (first, ParamIds::cutoff, 5000.0f);
    ProcessorHelpers::setPlain (second, ParamIds::lfoSync, 1.0f);
    ProcessorHelpers::setPlain (second, ParamIds::lfoSpeedIdx, 6.0f);
    ProcessorHelpers::setPlain (second, ParamIds::oversampling, 2.0f);

    OpenEditor firstEditor (first), secondEditor (second);
    secondEditor->setSize (320, 370);

    for (auto* editor : { firstEditor.get(), secondEditor.get() })
    {
        mark (*EditorParts::viewRoot (*editor));
        mark (*EditorParts::controlIn<RotaryKnob> (*editor, "CUTOFF_CONTAINER"));
        mark (*EditorParts::childOfType<AboutBox> (*editor));
        mark (*EditorParts::childOfType<PresetBar> (*editor));
        mark (*EditorParts::childOfType<SimpleLogoComponent> (*editor));
    }

    const auto firstValues = ProcessorHelpers::normalisedValues (first);
    const auto secondValues = ProcessorHelpers::normalisedValues (second);

    const auto theme = nextTheme();
    ThemeManager::getInstance().setTheme (theme);

    EXPECT_EQ (ProcessorHelpers::normalisedValues (first), firstValues);
    EXPECT_EQ (ProcessorHelpers::normalisedValues (second), secondValues);

    for (auto* editor : { firstEditor.get(), secondEditor.get() })
    {
        auto* root = EditorParts::viewRoot (*editor);
        ASSERT_NE (root, nullptr);
        EXPECT_FALSE (isMarked (root)) << "the view was not rebuilt";
        EXPECT_FALSE (isMarked (EditorParts::controlIn<RotaryKnob> (*editor, "CUTOFF_CONTAINER"))) << "the controls were not rebuilt";

        // The panel, the preset bar and the logo survive, still in front of the new view.
        auto* presetBar = EditorParts::childOfType<PresetBar> (*editor);
        auto* logo = EditorParts::childOfType<SimpleLogoComponent> (*editor);
        EXPECT_TRUE (isMarked (EditorParts::childOfType<AboutBox> (*editor)));
        EXPECT_TRUE (isMarked (presetBar));
        EXPECT_TRUE (isMarked (logo));
        EXPECT_GT (editor->getIndexOfChildComponent (logo), editor->getIndexOfChildComponent (root));
        EXPECT_GT (editor->getIndexOfChildComponent (presetBar), editor->getIndexOfChildComponent (logo));

        // Laid out at once, at the window's scale.
        EXPECT_EQ (root->getTransform(), juce::AffineTransform::scale ((float) editor->getWidth() / 640.0f));
        auto* cutoff = EditorParts::controlIn<RotaryKnob> (*editor, "CUTOFF_CONTAINER");
        ASSERT_NE (cutoff, nullptr);
        EXPECT_EQ (cutoff->getBounds(), juce::Rectangle<int> (0, 0, 240, 240));
        EXPECT_EQ (editor->getNumChildComponents(), 6) << "about panel, logo, view, preset bar, resize corner, tooltip window";
    }

    // The new controls show the values, the rate knob in the form that sync says.
    EXPECT_NEAR (EditorParts::controlIn<RotaryKnob> (*firstEditor, "CUTOFF_CONTAINER")->slider.getValue(), 5000.0, 1.0);
    auto* rate = EditorParts::controlIn<RotaryKnob> (*secondEditor, "LFO_SPEED_CONTAINER");
    EXPECT_DOUBLE_EQ (rate->slider.getMaximum(), 15.0);
    EXPECT_EQ (rate->valueFormatter (rate->slider.getValue()), "1/1");
    EXPECT_EQ (EditorParts::controlIn<OversamplingSwitch> (*secondEditor, "OVERSAMPLING_CONTAINER")->getSelectedIndex(), 2);

    // The parameter listeners still work for the new controls.
    std::thread automation ([&]
                            { ProcessorHelpers::parameter (second, ParamIds::oversampling).setValueNotifyingHost (0.5f); });
    automation.join();
    ProcessorHelpers::pumpMessages (0);
    EXPECT_EQ (EditorParts::controlIn<OversamplingSwitch> (*secondEditor, "OVERSAMPLING_CONTAINER")->getSelectedIndex(), 1);
}

TEST (EditorTheme, ChoosingTheCurrentThemeRebuildsNothing)
{
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);
    mark (*EditorParts::viewRoot (*editor));

    ThemeManager::getInstance().setTheme (ThemeManager::getInstance().getCurrentIndex());
    EXPECT_TRUE (isMarked (EditorParts::viewRoot (*editor)));
}

TEST (EditorTheme, AClosedEditorIsNoLongerCalled)
{
    ZeltoAudioProcessor processor;

    {
        OpenEditor editor (processor);
    }

    ThemeManager::getInstance().setTheme (nextTheme());
    OpenEditor editor (processor);
    ThemeManager::getInstance().setTheme (nextTheme());
    EXPECT_NE (EditorParts::viewRoot (*editor), nullptr);
}

// What the window looks like, in every theme at the design width and at half of it. The
// renders are written as editor-<Theme>-<width>.png when ZELTO_RENDER_DIR is set.
namespace
{
struct LookCase
{
    int theme;
    int width;
};

const LookCase lookCases[] = { { 0, 640 }, { 0, 320 }, { 1, 640 }, { 1, 320 }, { 2, 640 }, { 2, 320 } };

juce::Colour averageOf (const juce::Image& image, juce::Rectangle<int> area)
{
    double r = 0, g = 0, b = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            r += pixel.getRed();
            g += pixel.getGreen();
            b += pixel.getBlue();
        }

    const auto n = (double) area.getWidth() * area.getHeight();
    return juce::Colour ((juce::uint8) std::lround (r / n), (juce::uint8) std::lround (g / n), (juce::uint8) std::lround (b / n));
}
} // namespace

TEST (EditorLook, ShowsTheViewScaledOverTheThemesBackground)
{
    for (const auto& c : lookCases)
    {
        const auto& theme = ControlGallery::useTheme (c.theme);
        SCOPED_TRACE (juce::String (theme.name) + " at " + juce::String (c.width));
        ZeltoAudioProcessor processor;
        OpenEditor editor (processor);

        const auto height = (int) std::lround (c.width * 1.15625);
        editor->setSize (c.width, height);
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
        RenderHelper::saveIfRequested (image, juce::String ("editor-") + theme.name + "-" + juce::String (c.width));

        // Opaque everywhere.
        EXPECT_EQ (RenderHelper::countPixels (image, [] (juce::Colour p)
                                              { return p.getAlpha() != 255; }),
                   0);

        // Near the bottom, left of the panels, the gradient has reached the base colour; the noise
        // overlay moves it by a few steps at most.
        const auto scale = (float) c.width / 640.0f;
        const auto bottomLeft = juce::Rectangle<int> (0, (int) (700.0f * scale), (int) (18.0f * scale), (int) (30.0f * scale));
        EXPECT_TRUE (RenderHelper::coloursMatch (averageOf (image, bottomLeft), theme.getBackgroundColour(), 6))
            << averageOf (image, bottomLeft).toDisplayString (false) << " instead of " << theme.getBackgroundColour().toDisplayString (false);

        // The header band is the gradient's top under 20 % black: darker than the body below it.
        const auto header = averageOf (image, { (int) (250 * scale), (int) (44 * scale), (int) (100 * scale), (int) (4 * scale) });
        const auto body = averageOf (image, { (int) (250 * scale), (int) (54 * scale), (int) (100 * scale), (int) (4 * scale) });
        EXPECT_LT (header.getPerceivedBrightness(), body.getPerceivedBrightness());
    }
}

// The noise overlay alone: the theme's tile repeated every 100 window pixels from the window's
// corner at 5 % opacity, whatever the width; none where the theme has no noise.
TEST (EditorNoise, TheTileKeepsItsPixelSizeAtEveryWidth)
{
    for (int index = 0; index < ThemeManager::numThemes; ++index)
    {
        const auto& theme = ControlGallery::useTheme (index);
        SCOPED_TRACE (theme.name);
        ZeltoAudioProcessor processor;
        OpenEditor editor (processor);
        editor->setSize (320, 370);

        juce::Image overlay (juce::Image::ARGB, 320, 370, true);

        {
            juce::Graphics g (overlay);
            editor->paintOverChildren (g);
        }

        if (theme.noise == 0)
        {
            EXPECT_TRUE (RenderHelper::drawnBounds (overlay).isEmpty()) << "noise drawn for a theme without it";
            continue;
        }

        const auto tile = NoiseTile::render (theme);
        int differing = 0;

        for (int y = 0; y < overlay.getHeight(); ++y)
            for (int x = 0; x < overlay.getWidth(); x += 7)
            {
                const auto pixel = overlay.getPixelAt (x, y);
                const auto source = tile.getPixelAt (x % 100, y % 100);
                const auto expectedAlpha = 0.05f * (float) source.getAlpha();

                // The framework quantises the opacity: within one and a half alpha steps.
                if (std::abs ((float) pixel.getAlpha() - expectedAlpha) > 1.5f)
                    ++differing;
            }

        EXPECT_EQ (differing, 0);
        EXPECT_EQ (RenderHelper::drawnBounds (overlay), overlay.getBounds());
    }
}

TEST (EditorNoise, TheBackgroundIsTheThemesOpaqueColour)
{
    for (int index = 0; index < ThemeManager::numThemes; ++index)
    {
        const auto& theme = ControlGallery::useTheme (index);
        ZeltoAudioProcessor processor;
        OpenEditor editor (processor);

        juce::Image background (juce::Image::ARGB, 640, 740, true);

        {
            juce::Graphics g (background);
            editor->paint (g);
        }

        EXPECT_TRUE (RenderHelper::pixelMatches (background, 0, 0, theme.getBackgroundColour(), 0)) << theme.name;
        EXPECT_TRUE (RenderHelper::pixelMatches (background, 639, 739, theme.getBackgroundColour(), 0)) << theme.name;
    }
}
