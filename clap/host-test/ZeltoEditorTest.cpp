// Zelto's editor through the CLAP GUI extension: created, parented to an X11 window of the
// host's, shown, resized and destroyed, with JUCE's message loop served by the host's timer and
// descriptor callbacks, or by a host that offers neither and keeps processing. Screenshots come
// from the X server and are written as clap-editor-<Theme>-<width>.png (and
// clap-editor-<Theme>[-without-timers]-enlarged-by-the-host-800.png) when ZELTO_RENDER_DIR is set.

#include "EmbeddedEditorTest.h"
#include "ProcessBuffers.h"
#include "ZeltoClap.h"
#include "hosting/EditorControlPoints.h"
#include "hosting/EditorScreenshot.h"
#include "hosting/ModuleSettingsFile.h"
#include "hosting/WindowGrab.h"
#include "hosting/WindowMouse.h"

#include <X11/Xlib.h>

#include <algorithm>

using namespace ClapTestHost;

namespace
{
// A module loaded after the settings file names the theme and the width, and one instance.
class ZeltoClapEditorTest : public EmbeddedEditorTest
{
protected:
    void load (int themeIndex, TestHost::Options options = {})
    {
        ASSERT_TRUE (ModuleSettingsFile::write ({ { "themeIndex", themeIndex }, { "windowWidth", 640 } }));
        loadModule (ZeltoClap::modulePath(), options);
    }

    void TearDown() override
    {
        grabber.reset();
        EmbeddedEditorTest::TearDown();
    }

    // Magenta: a colour no theme of the editor draws. Inside the editor's window it is the host's
    // window showing through where the editor has drawn nothing.
    static constexpr unsigned long hostBackground = 0xff00ffu;

    // The host's window, in the host's background colour, redirected for screenshots before it
    // shows anything.
    bool openRedirectedParentWindow()
    {
        return openParentWindow (700, 800, [this] (Window window)
                                 {
            XSetWindowBackground (display, window, hostBackground);
            grabber = std::make_unique<WindowGrabber> (window);
            return grabber->isRedirected(); });
    }

    static int pixelsOfTheHostsWindow (const WindowGrabber::Pixels& pixels)
    {
        return (int) std::count (pixels.argb.begin(), pixels.argb.end(), 0xff000000u | (uint32_t) hostBackground);
    }

    std::unique_ptr<WindowGrabber> grabber;
};
} // namespace

TEST_F (ZeltoClapEditorTest, OffersOnlyAnEmbeddedX11Window)
{
    load (0);
    EXPECT_TRUE (gui->is_api_supported (plugin->clap(), CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui->is_api_supported (plugin->clap(), CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE (gui->is_api_supported (plugin->clap(), CLAP_WINDOW_API_WAYLAND, false));
    EXPECT_FALSE (gui->create (plugin->clap(), CLAP_WINDOW_API_WAYLAND, false));
    EXPECT_FALSE (gui->create (plugin->clap(), CLAP_WINDOW_API_X11, true));

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui->get_preferred_api (plugin->clap(), &api, &floating));
    EXPECT_STREQ (api, CLAP_WINDOW_API_X11);
    EXPECT_FALSE (floating);

    // Nothing answers before the editor exists.
    uint32_t width = 0, height = 0;
    EXPECT_FALSE (gui->get_size (plugin->clap(), &width, &height));
}

TEST_F (ZeltoClapEditorTest, SizesKeepTheEditorsProportionsAndFollowTheHostsScale)
{
    load (0);
    ASSERT_TRUE (gui->create (plugin->clap(), CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui->create (plugin->clap(), CLAP_WINDOW_API_X11, false)) << "only one editor at a time";
    ASSERT_TRUE (gui->set_scale (plugin->clap(), 1.0));
    EXPECT_TRUE (gui->can_resize (plugin->clap()));
    EXPECT_EQ (size(), std::make_pair (640u, 740u)) << "the remembered width";

    clap_gui_resize_hints_t hints {};
    ASSERT_TRUE (gui->get_resize_hints (plugin->clap(), &hints));
    EXPECT_TRUE (hints.can_resize_horizontally);
    EXPECT_TRUE (hints.can_resize_vertically);
    EXPECT_TRUE (hints.preserve_aspect_ratio);
    EXPECT_NEAR ((double) hints.aspect_ratio_width / hints.aspect_ratio_height, 640.0 / 740.0, 1.0e-4);

    // Within 320 ... 1280 on both sides, on the canvas's proportions.
    EXPECT_EQ (adjusted (320, 320), std::make_pair (320u, 370u));
    EXPECT_EQ (adjusted (100, 5000), std::make_pair (320u, 370u));
    EXPECT_EQ (adjusted (2000, 2000), std::make_pair (1107u, 1280u));

    ASSERT_TRUE (gui->set_size (plugin->clap(), 320, 370));
    EXPECT_EQ (size(), std::make_pair (320u, 370u));
    EXPECT_FALSE (gui->set_size (plugin->clap(), 500, 500)) << "off the proportions";
    EXPECT_EQ (size(), std::make_pair (320u, 370u));

    // At twice the scale the host sees twice the pixels.
    ASSERT_TRUE (gui->set_scale (plugin->clap(), 2.0));
    EXPECT_EQ (size(), std::make_pair (640u, 740u));

    gui->destroy (plugin->clap());
    EXPECT_FALSE (gui->set_size (plugin->clap(), 320, 370));

    // And it can be opened again, at the width it was closed at.
    ASSERT_TRUE (gui->create (plugin->clap(), CLAP_WINDOW_API_X11, false));
    ASSERT_TRUE (gui->set_scale (plugin->clap(), 1.0));
    EXPECT_EQ (size(), std::make_pair (320u, 370u));
    gui->destroy (plugin->clap());
    EXPECT_TRUE (plugin->host().resizeRequests.empty()) << "the editor never resizes itself";
}

// A host resizing by drag asks adjust_size for a usable size and sets it: at any scale, that
// size must be taken exactly as given, and adjusting it again must not move it.
TEST_F (ZeltoClapEditorTest, TheSizeAdjustSizeOffersIsTakenExactlyAtAnyScale)
{
    load (0);
    ASSERT_TRUE (gui->create (plugin->clap(), CLAP_WINDOW_API_X11, false));

    for (const double scale : { 1.0, 1.25, 1.5, 2.0, 3.0 })
    {
        ASSERT_TRUE (gui->set_scale (plugin->clap(), scale));

        for (const auto& [width, height] : { std::pair { 333u, 177u }, std::pair { 1001u, 601u }, std::pair { 1u, 1u }, std::pair { 4000000000u, 4000000000u } })
        {
            SCOPED_TRACE (std::to_string (scale) + ": " + std::to_string (width) + " x " + std::to_string (height));
            const auto usable = adjusted (width, height);
            EXPECT_EQ (adjusted (usable.first, usable.second), usable);
            EXPECT_TRUE (gui->set_size (plugin->clap(), usable.first, usable.second));
            EXPECT_EQ (size(), usable);
        }
    }

    gui->destroy (plugin->clap());
}

namespace
{
enum class MessageLoop
{
    timerAndDescriptors, // the host serves JUCE's loop from its timer and descriptor callbacks
    neitherButProcessing // only main-thread callbacks, asked for while the host keeps processing
};

struct ShowCase
{
    EditorScreenshot::Theme theme;
    MessageLoop loop;
};

class ZeltoClapEditorShown : public ZeltoClapEditorTest, public ::testing::WithParamInterface<ShowCase>
{
protected:
    bool isBare() const { return GetParam().loop == MessageLoop::neitherButProcessing; }

    // Loads the module for the case's host and opens the host's window; the host without timers
    // or descriptors activates the plug-in, to process from then on. Skips the test where
    // screenshots cannot be taken.
    void openTheHostsWindow()
    {
        load (GetParam().theme.index, isBare() ? TestHost::Options { false, false, true } : TestHost::Options {});

        if (HasFatalFailure())
            return;

        if (! openRedirectedParentWindow())
            GTEST_SKIP() << "needs an X display with the Composite extension";

        if (isBare())
        {
            ASSERT_TRUE (plugin->host().timers.empty());
            ASSERT_TRUE (plugin->host().descriptors.empty());
            ASSERT_TRUE (plugin->activate (48000.0, 256));
            buffers = std::make_unique<ProcessBuffers> (*plugin, 256, true);
        }
    }

    // Runs the host's loop until the condition holds; the host without timers processes a block
    // on its audio thread at every turn, as a playing host does.
    bool runUntil (const std::function<bool()>& condition)
    {
        if (GetParam().loop == MessageLoop::timerAndDescriptors)
            return plugin->host().runMainLoopUntil (condition, conditionDeadline);

        return plugin->host().runMainLoopUntil ([&]
                                                {
            InputEvents none;
            OutputEvents out;
            plugin->process (buffers->block (256, 0, nullptr, none, out));
            return condition(); },
                                                conditionDeadline);
    }

    // Waits until the editor's window in the parent has that size and shows the editor.
    bool showsTheEditorAt (int width, std::string& problems)
    {
        const auto height = EditorScreenshot::heightForWidth (width);

        return runUntil ([&]
                         {
            if (embeddedWindowSize() != std::make_pair (width, height))
            {
                problems = "the editor's window is not " + std::to_string (width) + " x " + std::to_string (height);
                return false;
            }

            last = grabber->grab (0, 0, width, height);

            if (! last.has_value())
            {
                problems = "no screenshot";
                return false;
            }

            problems = EditorScreenshot::whatIsWrong (*last, GetParam().theme);

            if (const auto undrawn = pixelsOfTheHostsWindow (*last); undrawn > 0)
                problems += std::to_string (undrawn) + " pixels show the host's window; ";

            return problems.empty(); });
    }

    std::unique_ptr<ProcessBuffers> buffers;
    std::optional<WindowGrabber::Pixels> last;
};

void PrintTo (const ShowCase& c, std::ostream* os) { *os << c.theme.name << (c.loop == MessageLoop::timerAndDescriptors ? "" : " without timers or descriptors"); }

std::string showName (const ::testing::TestParamInfo<ShowCase>& info)
{
    return std::string (info.param.theme.name) + (info.param.loop == MessageLoop::timerAndDescriptors ? "" : "WithoutTimersOrDescriptors");
}
} // namespace

TEST_P (ZeltoClapEditorShown, CreatesParentsResizesAndDestroysTheEditor)
{
    openTheHostsWindow();

    if (HasFatalFailure() || IsSkipped())
        return;

    const auto& c = GetParam();
    const auto bare = isBare();
    auto& host = plugin->host();
    ASSERT_TRUE (embedEditor());

    std::string problems;
    ASSERT_TRUE (showsTheEditorAt (640, problems)) << problems;

    if (! bare)
        savePngIfRequested (*last, std::string ("clap-editor-") + c.theme.name + "-640");

    // The host makes it half as wide.
    ASSERT_TRUE (gui->set_size (plugin->clap(), 320, 370));
    EXPECT_EQ (size(), std::make_pair (320u, 370u));
    ASSERT_TRUE (showsTheEditorAt (320, problems)) << problems;

    if (! bare)
        savePngIfRequested (*last, std::string ("clap-editor-") + c.theme.name + "-320");

    // Half a second later the editor remembers the width: its timer runs on the host's loop.
    EXPECT_TRUE (runUntil ([]
                           { return ModuleSettingsFile::read ("windowWidth") == "320"; }));

    EXPECT_TRUE (gui->hide (plugin->clap()));
    EXPECT_TRUE (gui->show (plugin->clap()));
    gui->destroy (plugin->clap());

    EXPECT_TRUE (runUntil ([&]
                           { return ! embeddedWindowSize().has_value(); }))
        << "the editor's window outlived the editor";
    EXPECT_EQ (ModuleSettingsFile::read ("windowWidth"), "320");
    EXPECT_EQ (ModuleSettingsFile::read ("themeIndex"), std::to_string (c.theme.index));
    EXPECT_TRUE (host.resizeRequests.empty());
    EXPECT_EQ (host.mainThreadViolations.load(), 0);
}

// A host enlarging the editor from its side (its own window first, then set_size, as Qtractor
// does) and then serving its loop with no input at all: the whole new area is drawn.
TEST_P (ZeltoClapEditorShown, DrawsTheWholeAreaTheHostEnlargesItToWithoutInput)
{
    openTheHostsWindow();

    if (HasFatalFailure() || IsSkipped())
        return;

    ASSERT_TRUE (embedEditor());

    std::string problems;
    ASSERT_TRUE (showsTheEditorAt (640, problems)) << problems;

    ASSERT_EQ (adjusted (800, 925), std::make_pair (800u, 925u));
    XResizeWindow (display, parent, 850, 950);
    XSync (display, False);
    ASSERT_TRUE (gui->set_size (plugin->clap(), 800, 925));

    const auto drawn = showsTheEditorAt (800, problems);

    if (last.has_value())
        savePngIfRequested (*last, std::string ("clap-editor-") + GetParam().theme.name + (isBare() ? "-without-timers" : "") + "-enlarged-by-the-host-800");

    EXPECT_TRUE (drawn) << problems;
    gui->destroy (plugin->clap());
    EXPECT_TRUE (plugin->host().resizeRequests.empty());
}

INSTANTIATE_TEST_SUITE_P (Themes,
                          ZeltoClapEditorShown,
                          ::testing::Values (ShowCase { EditorScreenshot::themes[0], MessageLoop::timerAndDescriptors },
                                             ShowCase { EditorScreenshot::themes[1], MessageLoop::timerAndDescriptors },
                                             ShowCase { EditorScreenshot::themes[2], MessageLoop::timerAndDescriptors },
                                             ShowCase { EditorScreenshot::themes[0], MessageLoop::neitherButProcessing }),
                          showName);

// A person using the embedded editor: a drag on the waveform selector (with Shift, on the
// phase) and a press on each segment switch reach the host as one gesture each, begin and end
// around the values, in the events it collects; a change the host makes comes back as nothing.
namespace
{
using namespace EditorControlPoints;

class ZeltoClapEditorGestures : public ZeltoClapEditorTest
{
protected:
    // Flushes as the host would until a gesture on the parameter has ended; what every flush
    // returned, in order.
    std::vector<OutputEvents::ParameterEvent> eventsUntilGestureEnds (clap_id id)
    {
        std::vector<OutputEvents::ParameterEvent> heard;

        plugin->host().runMainLoopUntil ([&]
                                         {
            InputEvents none;
            OutputEvents out;
            plugin->flush (none, out);

            for (const auto& event : out.parameterEvents())
                heard.push_back (event);

            return std::any_of (heard.begin(), heard.end(), [id] (const auto& event)
                                { return event.type == CLAP_EVENT_PARAM_GESTURE_END && event.id == id; }); },
                                         conditionDeadline);
        return heard;
    }
};

// Begin, one value or more, end, all on the one parameter; the last value as given.
::testing::AssertionResult isOneGesture (const std::vector<OutputEvents::ParameterEvent>& events, clap_id id, double lastValue)
{
    if (events.size() < 3)
        return ::testing::AssertionFailure() << events.size() << " events";

    for (size_t i = 0; i < events.size(); ++i)
    {
        const auto expectedType = i == 0 ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                                         : (i + 1 == events.size() ? CLAP_EVENT_PARAM_GESTURE_END : CLAP_EVENT_PARAM_VALUE);

        if (events[i].id != id)
            return ::testing::AssertionFailure() << "event " << i << " is for parameter " << events[i].id;

        if (events[i].type != expectedType)
            return ::testing::AssertionFailure() << "event " << i << " has type " << events[i].type << ", not " << expectedType;
    }

    if (std::abs (events[events.size() - 2].value - lastValue) > 1.0e-3)
        return ::testing::AssertionFailure() << "the last value is " << events[events.size() - 2].value;

    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F (ZeltoClapEditorGestures, DragsAndPressesReachTheHostAsGestures)
{
    load (0);

    if (! openParentWindow (640, 740))
        GTEST_SKIP() << "needs an X display";

    ASSERT_TRUE (embedEditor());
    auto& host = plugin->host();
    WindowMouse mouse (parent);
    ASSERT_TRUE (mouse.isConnected());
    ASSERT_TRUE (host.runMainLoopUntil ([&]
                                        { return embeddedWindowSize() == std::make_pair (640, 740)
                                                 && mouse.findsAWindowAt (waveformCentre.x, waveformCentre.y); },
                                        conditionDeadline))
        << "the editor's window did not show in the host's";
    const auto waveform = ZeltoClap::parameterIdFor ("LFO_WAVEFORM");
    const auto phase = ZeltoClap::parameterIdFor ("LFO_PHASE");
    const auto oversampling = ZeltoClap::parameterIdFor ("OVERSAMPLING");
    const auto sidechain = ZeltoClap::parameterIdFor ("SC_SOURCE");

    // Fifty pixels up: from Triangle to Sine.
    ASSERT_TRUE (mouse.drag (waveformCentre.x, waveformCentre.y, waveformCentre.x, waveformCentre.y - 50));
    EXPECT_TRUE (isOneGesture (eventsUntilGestureEnds (waveform), waveform, 1.0));
    EXPECT_EQ (plugin->value (waveform), 1.0);

    // With Shift, a quarter of the selector's height up: a quarter cycle of phase.
    ASSERT_TRUE (mouse.drag (waveformCentre.x, waveformCentre.y, waveformCentre.x, waveformCentre.y - waveformHeight / 4, true));
    EXPECT_TRUE (isOneGesture (eventsUntilGestureEnds (phase), phase, 0.25));
    EXPECT_EQ (plugin->value (waveform), 1.0);

    ASSERT_TRUE (mouse.click (oversamplingTimesTwo.x, oversamplingTimesTwo.y));
    EXPECT_TRUE (isOneGesture (eventsUntilGestureEnds (oversampling), oversampling, 1.0));

    ASSERT_TRUE (mouse.click (sidechainExternal.x, sidechainExternal.y));
    EXPECT_TRUE (isOneGesture (eventsUntilGestureEnds (sidechain), sidechain, 1.0));

    // The host's own change comes back as nothing at all: not at once, and not by the time the
    // next press has reached the host.
    InputEvents in;
    in.addParameterValue (oversampling, 2.0);
    OutputEvents out;
    plugin->flush (in, out);
    EXPECT_EQ (out.size(), 0u);

    ASSERT_TRUE (mouse.click (sidechainInternal.x, sidechainInternal.y));
    EXPECT_TRUE (isOneGesture (eventsUntilGestureEnds (sidechain), sidechain, 0.0));
    EXPECT_EQ (plugin->value (oversampling), 2.0);

    gui->destroy (plugin->clap());
    EXPECT_EQ (host.mainThreadViolations.load(), 0);
}
