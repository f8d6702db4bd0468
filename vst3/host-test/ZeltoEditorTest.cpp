// Zelto's editor as a VST3 host shows it: embedded in the host's window on an X display,
// resized by the host and closed. Screenshots come from the X server itself and are written as
// vst3-editor-<Theme>-<width>.png when ZELTO_RENDER_DIR is set.

#include "HostedZelto.h"
#include "hosting/EditorControlPoints.h"
#include "hosting/EditorScreenshot.h"
#include "hosting/ModuleSettingsFile.h"
#include "hosting/WindowGrab.h"
#include "hosting/WindowMouse.h"
#include "support/GestureRecorder.h"

namespace
{
bool haveDisplay() { return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr; }

// The host's editor window on the screen, grabbed from the moment it exists.
class ShownEditor
{
public:
    explicit ShownEditor (juce::AudioProcessor& instance)
        : editor (instance.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;

        // Attached to the plug-in's view only once it shows, after its window is redirected.
        editor->setVisible (false);
        editor->addToDesktop (0);
        grabber = std::make_unique<WindowGrabber> ((unsigned long) (juce::pointer_sized_uint) editor->getPeer()->getNativeHandle());
        editor->setVisible (true);
    }

    ~ShownEditor() { close(); }

    void close()
    {
        grabber.reset();
        editor.reset(); // the host's window tells the instance and releases the plug-in's view
    }

    juce::AudioProcessorEditor* get() const { return editor.get(); }
    juce::AudioProcessorEditor* operator->() const { return editor.get(); }

    // Waits until the window has that size and shows the editor in the theme's colours; the
    // last screenshot is kept.
    bool showsTheEditorAt (int width, const EditorScreenshot::Theme& theme, std::string& problems)
    {
        const auto height = EditorScreenshot::heightForWidth (width);

        return Vst3Host::pumpMessagesUntil ([&]
                                            {
            if (editor->getWidth() != width || editor->getHeight() != height)
            {
                problems = "the host's window is " + std::to_string (editor->getWidth()) + " x " + std::to_string (editor->getHeight());
                return false;
            }

            last = grabber->grab (0, 0, width, height);
            problems = last.has_value() ? EditorScreenshot::whatIsWrong (*last, theme) : "no screenshot";
            return problems.empty(); });
    }

    std::optional<WindowGrabber::Pixels> last;

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<WindowGrabber> grabber;
};

// A module instance per test, loaded after the settings file says which theme and width to use.
class ZeltoEditorTest : public HostedZeltoTest, public ::testing::WithParamInterface<EditorScreenshot::Theme>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (ModuleSettingsFile::write ({ { "themeIndex", GetParam().index }, { "windowWidth", 640 } }));
        HostedZeltoTest::SetUp();
    }
};

std::string themeName (const ::testing::TestParamInfo<EditorScreenshot::Theme>& info) { return info.param.name; }

std::vector<float> hostedValues (juce::AudioProcessor& instance)
{
    std::vector<float> values;

    for (auto* parameter : instance.getParameters())
        values.push_back (parameter->getValue());

    return values;
}
} // namespace

TEST_P (ZeltoEditorTest, OpensResizesAndClosesInTheHostsWindow)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs an X display";

    const auto& theme = GetParam();
    ASSERT_TRUE (instance->hasEditor());

    // A patch that is not the defaults: opening the editor must leave it as it is.
    Vst3Host::setParameterFromText (parameter ("Cutoff"), "5000");
    Vst3Host::setParameterFromText (parameter ("Resonance"), "3");
    Vst3Host::setNormalisedValue (parameter ("Filter Mix"), 0.3f);
    Vst3Host::setNormalisedValue (parameter ("Env Intensity"), 0.9f);
    const auto patch = hostedValues (*instance);

    ShownEditor editor (*instance);
    ASSERT_NE (editor.get(), nullptr);

    std::string problems;
    ASSERT_TRUE (editor.showsTheEditorAt (640, theme, problems)) << problems;
    savePngIfRequested (*editor.last, std::string ("vst3-editor-") + theme.name + "-640");
    EXPECT_EQ (hostedValues (*instance), patch);

    // The host makes it half as wide; the plug-in keeps its proportions.
    editor->setSize (320, 370);
    ASSERT_TRUE (editor.showsTheEditorAt (320, theme, problems)) << problems;
    savePngIfRequested (*editor.last, std::string ("vst3-editor-") + theme.name + "-320");

    // Half a second later the plug-in remembers the width.
    EXPECT_TRUE (Vst3Host::pumpMessagesUntil ([]
                                              { return ModuleSettingsFile::read ("windowWidth") == "320"; }));

    // A size off the proportions is turned into one on them.
    editor->setSize (500, 500);
    EXPECT_TRUE (Vst3Host::pumpMessagesUntil ([&]
                                              { return std::abs (editor->getHeight() - EditorScreenshot::heightForWidth (editor->getWidth())) <= 1; }))
        << editor->getWidth() << " x " << editor->getHeight();
    EXPECT_GE (editor->getWidth(), 320);
    EXPECT_LE (editor->getHeight(), 1280);
    const auto lastWidth = editor->getWidth();

    // Closing saves the width at once.
    editor.close();
    EXPECT_EQ (ModuleSettingsFile::read ("windowWidth"), std::to_string (lastWidth));
    EXPECT_EQ (ModuleSettingsFile::read ("themeIndex"), std::to_string (theme.index));
    EXPECT_EQ (hostedValues (*instance), patch);

    // And the instance goes on working without it.
    const auto output = Vst3Host::processNoiseBlock (*instance, blockSize);
    EXPECT_EQ (output.getNumSamples(), blockSize);
}

INSTANTIATE_TEST_SUITE_P (Themes, ZeltoEditorTest, ::testing::ValuesIn (EditorScreenshot::themes), themeName);

class ZeltoEditorWidthTest : public HostedZeltoTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (ModuleSettingsFile::write ({ { "windowWidth", 480 } }));
        HostedZeltoTest::SetUp();
    }
};

TEST_F (ZeltoEditorWidthTest, OpensAtTheRememberedWidth)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs an X display";

    ShownEditor editor (*instance);
    ASSERT_NE (editor.get(), nullptr);
    std::string problems;
    EXPECT_TRUE (editor.showsTheEditorAt (480, EditorScreenshot::themes[0], problems)) << problems;
}

// A person using the embedded editor: a drag on the waveform selector (with Shift, on the
// phase) and a press on each segment switch reach the host as beginEdit, performEdit and
// endEdit, which JUCE's hosting hands on as one gesture on the hosted parameter; a change the
// host makes comes back as nothing.
namespace
{
using namespace EditorControlPoints;

class ZeltoEditorGestureTest : public HostedZeltoTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (ModuleSettingsFile::write ({ { "themeIndex", 0 }, { "windowWidth", 640 } }));
        HostedZeltoTest::SetUp();
    }
};
} // namespace

TEST_F (ZeltoEditorGestureTest, DragsAndPressesReachTheHostAsGestures)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs an X display";

    ShownEditor editor (*instance);
    ASSERT_NE (editor.get(), nullptr);
    std::string problems;
    ASSERT_TRUE (editor.showsTheEditorAt (640, EditorScreenshot::themes[0], problems)) << problems;

    WindowMouse mouse ((unsigned long) (juce::pointer_sized_uint) editor->getPeer()->getNativeHandle());
    ASSERT_TRUE (mouse.isConnected());
    ASSERT_TRUE (Vst3Host::pumpMessagesUntil ([&]
                                              { return mouse.findsAWindowAt (waveformCentre.x, waveformCentre.y); }));

    GestureRecorder waveform (parameter ("LFO Waveform"));
    GestureRecorder phase (parameter ("LFO Phase"));
    GestureRecorder oversampling (parameter ("Oversampling"));
    GestureRecorder sidechain (parameter ("Sidechain Source"));
    const auto gestureEnds = [] (const GestureRecorder& heard)
    { return Vst3Host::pumpMessagesUntil ([&]
                                          { return heard.ends() > 0; }); };

    // Fifty pixels up: from Triangle to Sine.
    ASSERT_TRUE (mouse.drag (waveformCentre.x, waveformCentre.y, waveformCentre.x, waveformCentre.y - 50));
    ASSERT_TRUE (gestureEnds (waveform)) << waveform.events();
    EXPECT_EQ (waveform.outline(), "(v)");
    EXPECT_FLOAT_EQ (parameter ("LFO Waveform").getValue(), 0.2f);

    // With Shift, a quarter of the selector's height up: a quarter cycle of phase.
    ASSERT_TRUE (mouse.drag (waveformCentre.x, waveformCentre.y, waveformCentre.x, waveformCentre.y - waveformHeight / 4, true));
    ASSERT_TRUE (gestureEnds (phase)) << phase.events();
    EXPECT_EQ (phase.outline(), "(v)");
    EXPECT_NEAR (parameter ("LFO Phase").getValue(), 0.25f, 1.0e-3f);
    EXPECT_EQ (waveform.outline(), "(v)") << "the Shift drag touched the shape";

    ASSERT_TRUE (mouse.click (oversamplingTimesTwo.x, oversamplingTimesTwo.y));
    ASSERT_TRUE (gestureEnds (oversampling)) << oversampling.events();
    EXPECT_EQ (oversampling.outline(), "(v)");
    EXPECT_FLOAT_EQ (parameter ("Oversampling").getValue(), 0.5f);

    ASSERT_TRUE (mouse.click (sidechainExternal.x, sidechainExternal.y));
    ASSERT_TRUE (gestureEnds (sidechain)) << sidechain.events();
    EXPECT_EQ (sidechain.outline(), "(v)");
    EXPECT_FLOAT_EQ (parameter ("Sidechain Source").getValue(), 1.0f);

    // The host's own change comes back as nothing by the time the next press has reached it.
    Vst3Host::setNormalisedValue (parameter ("Oversampling"), 1.0f);
    oversampling.clear();
    sidechain.clear();
    ASSERT_TRUE (mouse.click (sidechainInternal.x, sidechainInternal.y));
    ASSERT_TRUE (gestureEnds (sidechain)) << sidechain.events();
    EXPECT_EQ (sidechain.outline(), "(v)");
    EXPECT_EQ (oversampling.events(), "");
    EXPECT_FLOAT_EQ (parameter ("Oversampling").getValue(), 1.0f);
}
