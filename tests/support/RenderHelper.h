#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>

// Renders for UI tests. Set ZELTO_RENDER_DIR to a folder to get every render as a PNG there,
// named after the render, so that a person can look at it.
namespace RenderHelper
{
inline juce::File renderFolder()
{
    if (const char* folder = std::getenv ("ZELTO_RENDER_DIR"); folder != nullptr && *folder != 0)
        return juce::File::getCurrentWorkingDirectory().getChildFile (folder);

    return {};
}

// Writes <ZELTO_RENDER_DIR>/<name>.png when the variable is set; otherwise does nothing.
inline void saveIfRequested (const juce::Image& image, const juce::String& name)
{
    auto folder = renderFolder();

    if (folder == juce::File() || ! image.isValid() || ! folder.createDirectory())
        return;

    auto file = folder.getChildFile (juce::File::createLegalFileName (name) + ".png");
    file.deleteFile();

    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;

    if (out.openedOk())
        png.writeImageToStream (image, out);
}

// Paints the component at the given size, with its children, onto a transparent image.
inline juce::Image renderComponent (juce::Component& component, int width, int height, const juce::String& name = {})
{
    component.setBounds (0, 0, width, height);
    auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f)
                     .convertedToFormat (juce::Image::ARGB);

    if (name.isNotEmpty())
        saveIfRequested (image, name);

    return image;
}

// Draws the drawable into the box, centred and fitted as the controls draw it.
inline juce::Image renderDrawable (const juce::Drawable& drawable, int width, int height, const juce::String& name = {})
{
    juce::Image image (juce::Image::ARGB, width, height, true);

    {
        juce::Graphics g (image);
        drawable.drawWithin (g, juce::Rectangle<float> ((float) width, (float) height), juce::RectanglePlacement::centred, 1.0f);
    }

    if (name.isNotEmpty())
        saveIfRequested (image, name);

    return image;
}

// The same image over an opaque background, for looking at white or translucent artwork.
inline juce::Image onBackground (const juce::Image& image, juce::Colour background)
{
    juce::Image result (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    juce::Graphics g (result);
    g.fillAll (background);
    g.drawImageAt (image, 0, 0);
    return result;
}

inline bool coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance)
{
    auto near = [tolerance] (juce::uint8 a, juce::uint8 b)
    { return std::abs ((int) a - (int) b) <= tolerance; };

    return near (actual.getAlpha(), expected.getAlpha())
           && (expected.getAlpha() == 0
               || (near (actual.getRed(), expected.getRed())
                   && near (actual.getGreen(), expected.getGreen())
                   && near (actual.getBlue(), expected.getBlue())));
}

// White at any opacity. Compared premultiplied, where the framework rounds: unpremultiplied,
// a faint white pixel can read a few steps off white.
inline bool isWhite (juce::Colour actual, int tolerance = 2)
{
    const auto alpha = (float) actual.getAlpha();
    const auto channelTolerance = (float) tolerance;

    return std::abs ((float) actual.getRed() * alpha / 255.0f - alpha) <= channelTolerance
           && std::abs ((float) actual.getGreen() * alpha / 255.0f - alpha) <= channelTolerance
           && std::abs ((float) actual.getBlue() * alpha / 255.0f - alpha) <= channelTolerance;
}

// Checks one pixel, each channel within the tolerance; colour channels are ignored where
// the expected colour is fully transparent.
inline ::testing::AssertionResult pixelMatches (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 3)
{
    if (! image.getBounds().contains (x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") lies outside the image";

    auto actual = image.getPixelAt (x, y);

    if (coloursMatch (actual, expected, tolerance))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is #" << actual.toDisplayString (true)
           << ", expected #" << expected.toDisplayString (true) << " within " << tolerance;
}

inline int countPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& matches)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (matches (image.getPixelAt (x, y)))
                ++count;

    return count;
}

// The smallest rectangle holding every pixel whose alpha exceeds the threshold; empty if none.
inline juce::Rectangle<int> drawnBounds (const juce::Image& image, juce::uint8 alphaThreshold = 0)
{
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > alphaThreshold)
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }

    if (right < 0)
        return {};

    return { left, top, right - left + 1, bottom - top + 1 };
}
} // namespace RenderHelper
