/*
 * Builds small jive trees of Component and Text nodes, renders them through the interpreter and
 * checks pixels. One test checks a vertical gradient behind a rounded red box and a
 * half-transparent blue square. The other turns white text on black into coverage and measures
 * where left and centred captions put their ink. render returns an invalid image when
 * interpretation gives no view, so each test asserts validity before reading pixels.
 */
#include "editor/jive/Jive.h"
#include "support/RenderHelper.h"
#include "ui/Typography.h"

#include <gtest/gtest.h>

namespace
{
using RenderHelper::pixelMatches;

// Wraps the entries in a jive::Object held by a var, used for styles and for values nested in
// them, such as a gradient and its stops.
juce::var object (std::initializer_list<jive::Object::Entry> entries)
{
    return new jive::Object (entries);
}

// A Component node with an id, position, size and style.
juce::ValueTree box (const char* id, int x, int y, int width, int height, juce::var style)
{
    juce::ValueTree tree ("Component");
    tree.setProperty ("id", id, nullptr).setProperty ("x", x, nullptr).setProperty ("y", y, nullptr).setProperty ("width", width, nullptr).setProperty ("height", height, nullptr).setProperty ("style", style, nullptr);
    return tree;
}

// A Text node in opaque white at font size 14; the justification text goes in as given.
juce::ValueTree text (const char* content, int x, int y, int width, int height, const char* justification)
{
    juce::ValueTree tree ("Text");
    tree.setProperty ("text", content, nullptr).setProperty ("x", x, nullptr).setProperty ("y", y, nullptr).setProperty ("width", width, nullptr).setProperty ("height", height, nullptr).setProperty ("justification", justification, nullptr).setProperty ("style", object ({ { "foreground", "#FFFFFFFF" }, { "font-size", 14 } }), nullptr);
    return tree;
}

// Returns an empty Image when the interpreter makes no view.
juce::Image render (const juce::ValueTree& tree, int width, int height, const char* name)
{
    jive::Interpreter interpreter;
    auto view = interpreter.interpret (tree);

    if (view == nullptr)
        return {};

    return RenderHelper::renderComponent (*view->getComponent(), width, height, name);
}
} // namespace

TEST (BoxAndTextRender, GradientRunsFromTopToBottomAndCornersAreRounded)
{
    juce::ValueTree root ("Editor");
    root.setProperty ("width", 100, nullptr).setProperty ("height", 200, nullptr);
    root.setProperty ("style", object ({ { "background", object ({ { "gradient", "linear" }, { "orientation", "vertical" }, { "stops", object ({ { "0.0", "#000000" }, { "1.0", "#FFFFFF" } }) } }) } }), nullptr);
    root.appendChild (box ("ROUND", 10, 10, 80, 60, object ({ { "background", "#FF0000" }, { "border-radius", 10 } })), nullptr);
    root.appendChild (box ("SQUARE", 10, 120, 80, 60, object ({ { "background", "rgba(0, 0, 255, 0.5)" } })), nullptr);

    auto image = render (root, 100, 200, "jive-box-gradient-and-corners");
    ASSERT_TRUE (image.isValid());

    // Black at the top edge, white at the bottom, halfway grey in the middle; rows are even.
    EXPECT_TRUE (pixelMatches (image, 2, 0, juce::Colour (1, 1, 1), 2));
    EXPECT_TRUE (pixelMatches (image, 2, 199, juce::Colour (254, 254, 254), 2));
    EXPECT_TRUE (pixelMatches (image, 2, 100, juce::Colour (128, 128, 128), 2));
    // The same colour at both ends of a row: the gradient varies only down the rows.
    EXPECT_EQ (image.getPixelAt (2, 100), image.getPixelAt (97, 100));

    // Rounded: the very corner keeps the gradient, the arc's inside is red.
    EXPECT_TRUE (pixelMatches (image, 10, 10, juce::Colour (14, 14, 14), 3));
    // (14, 14) lies within 10 of the arc's centre (20, 20), so it is inside the rounded box.
    EXPECT_TRUE (pixelMatches (image, 14, 14, juce::Colours::red, 2));
    EXPECT_TRUE (pixelMatches (image, 50, 10, juce::Colours::red, 2));
    EXPECT_TRUE (pixelMatches (image, 10, 40, juce::Colours::red, 2));
    // The box's last pixel matches the background just right of it, so this corner is cut too.
    EXPECT_TRUE (pixelMatches (image, 89, 69, image.getPixelAt (93, 69), 3)) << "bottom-right corner";

    // Square: half-transparent blue right into the corner.
    const auto under = juce::Colour (image.getPixelAt (5, 120));
    EXPECT_TRUE (pixelMatches (image, 10, 120, under.overlaidWith (juce::Colour (0x800000FF)), 3));
}

TEST (BoxAndTextRender, LeftCaptionsStartAtTheEdgeAndCentredOnesSitInTheMiddle)
{
    juce::ValueTree root ("Editor");
    root.setProperty ("width", 200, nullptr).setProperty ("height", 60, nullptr);
    root.setProperty ("style", object ({ { "background", "#000000" }, { "font-family", "Lato" } }), nullptr);
    root.appendChild (text ("LEFT", 0, 0, 200, 30, "left"), nullptr);
    root.appendChild (text ("MIDDLE", 0, 30, 200, 30, "centred"), nullptr);

    auto image = render (root, 200, 60, "jive-caption-justification");
    ASSERT_TRUE (image.isValid());

    // Text is white on black, so red equals every channel; it becomes the alpha of a white image,
    // so brightness becomes coverage for drawnBounds.
    auto inkBounds = [&image] (int top)
    {
        auto band = image.getClippedImage ({ 0, top, 200, 30 }).convertedToFormat (juce::Image::ARGB);
        juce::Image ink (juce::Image::ARGB, 200, 30, true);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x)
                ink.setPixelAt (x, y, juce::Colours::white.withAlpha (band.getPixelAt (x, y).getRed()));
        return RenderHelper::drawnBounds (ink, 127);
    };

    // The font the caption should use: Lato regular at a point height of 14, matching the style's
    // family and size.
    const auto font = Zelto::Typography::makeFont (Zelto::Typography::latoRegular(), 14.0f).withPointHeight (14.0f);

    auto left = inkBounds (0);
    // Left-justified ink starts within 2 pixels of the band's left edge.
    EXPECT_LE (left.getX(), 2);
    EXPECT_NEAR (left.getWidth(), font.getStringWidthFloat ("LEFT"), 3.0f);
    // Each caption is centred vertically in its 30-row band.
    EXPECT_NEAR (left.getCentreY(), 15, 2);

    auto middle = inkBounds (30);
    // Centred ink sits within 2 pixels of x 100, the middle of the 200-wide band.
    EXPECT_NEAR (middle.getCentreX(), 100, 2);
    EXPECT_NEAR (middle.getWidth(), font.getStringWidthFloat ("MIDDLE"), 3.0f);
    EXPECT_NEAR (middle.getCentreY(), 15, 2);
}
