/*
 * Renders each listed control in each theme at each of the gallery's positions, at the width and
 * height given for it. It checks that something is drawn, that every position above zero shows the
 * theme's control colour, and that the three renders differ pairwise. Each GalleryControl pairs a
 * factory with a function that finds the sliders inside the component it made. For each position
 * the test builds a fresh component and moves every one of those sliders to the position's
 * proportion. ControlGallery::render then draws it with a file name built from theme, control and
 * position.
 */
#include "support/ControlGallery.h"
#include "ui/controls/knobs/RotaryKnob.h"
#include "ui/controls/knobs/WaveformKnob.h"
#include "ui/controls/sliders/VerticalSlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Every control of the first set in every theme at the minimum, middle and maximum of its
// range, at the size the editor gives it, for a person to look at (ZELTO_RENDER_DIR).

namespace
{
// One gallery entry: a name used in traces and file names, the pixel size to render at, a factory
// and a slider finder that must agree on the component type.
struct GalleryControl
{
    const char* name;
    int width, height;
    // Called once per position, so no position sees state left by another.
    std::function<std::unique_ptr<juce::Component>()> create;
    // The returned pointers point into the component passed in, so they stay valid only while it
    // lives; the dynamic_cast to a reference throws std::bad_cast if the component is of another
    // type.
    std::function<std::vector<juce::Slider*> (juce::Component&)> sliders;
};

// Shared by the three RotaryKnob entries, which each expose one slider.
std::vector<juce::Slider*> knobSlider (juce::Component& c) { return { &dynamic_cast<RotaryKnob&> (c).slider }; }

const std::vector<GalleryControl>& galleryControls()
{
    // A function-local static, built on the first call and reused for every theme instance.
    static const std::vector<GalleryControl> controls {
        { "RotaryKnobLarge", 240, 240, []
          { return std::make_unique<RotaryKnob> (UiScale::SizeClass::Large); },
          knobSlider },
        { "RotaryKnobLargeResonance", 160, 160, []
          { return std::make_unique<RotaryKnob> (UiScale::SizeClass::Large); },
          knobSlider },
        { "RotaryKnobSmall", 80, 100, []
          { return std::make_unique<RotaryKnob> (UiScale::SizeClass::Small); },
          knobSlider },
        { "VerticalSlider", 60, 280, []
          { return std::make_unique<VerticalSlider>(); },
          [] (juce::Component& c)
          { return std::vector<juce::Slider*> { &dynamic_cast<VerticalSlider&> (c).slider }; } },
        { "WaveformKnob", 140, 140, []
          { return std::make_unique<WaveformKnob>(); },
          [] (juce::Component& c)
          {
        // A WaveformKnob holds two sliders, and both are moved to the same proportion.
        auto& knob = dynamic_cast<WaveformKnob&> (c);
        return std::vector<juce::Slider*> { &knob.waveformSlider, &knob.phaseSlider };
         } },
        };
    return controls;
}

// Counts only exact matches, alpha included, so blended edge pixels of the colour are not counted.
int pixelsOf (const juce::Image& image, juce::Colour colour)
{
    return RenderHelper::countPixels (image, [colour] (juce::Colour p)
                                      { return p == colour; });
}
} // namespace

// The parameter is a theme index.
class ControlsGalleryI : public ::testing::TestWithParam<int>
{
};

TEST_P (ControlsGalleryI, EveryControlAtItsMinimumMiddleAndMaximum)
{
    const auto& theme = ControlGallery::useTheme (GetParam());

    for (const auto& control : galleryControls())
    {
        SCOPED_TRACE (control.name);
        std::vector<juce::Image> renders;

        for (const auto& position : ControlGallery::positions)
        {
            SCOPED_TRACE (position.name);
            // A new component per position, matching the factory's one-per-call use.
            auto component = control.create();

            for (auto* slider : control.sliders (*component))
                ControlGallery::moveTo (*slider, position.proportion);

            const auto render = ControlGallery::render (*component, control.width, control.height, theme, ControlGallery::fileName (theme, control.name, position));

            EXPECT_FALSE (RenderHelper::drawnBounds (render.control).isEmpty());
            // The control colour is required only above the minimum; at proportion zero this check
            // is skipped.
            if (position.proportion > 0.0)
            {
                EXPECT_GT (pixelsOf (render.control, theme.controlColour), 0);
            }

            // The comparisons below index renders 0 to 2, so ControlGallery::positions must hold
            // at least three entries.
            renders.push_back (render.control);
        }

        // Each position shows.
        EXPECT_FALSE (ControlGallery::imagesEqual (renders[0], renders[1]));
        EXPECT_FALSE (ControlGallery::imagesEqual (renders[1], renders[2]));
        EXPECT_FALSE (ControlGallery::imagesEqual (renders[0], renders[2]));
    }
}

// One instance per theme index from 0 to numThemes - 1, named after the theme.
INSTANTIATE_TEST_SUITE_P (Themes, ControlsGalleryI, ::testing::Range (0, ThemeManager::numThemes), [] (const ::testing::TestParamInfo<int>& param)
                          { return std::string (ThemeManager::kThemes[param.param].name); });
