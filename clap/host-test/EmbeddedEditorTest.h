/*
 * A gtest fixture holding one loaded module, one hosted instance with its CLAP GUI extension, and,
 * for tests that embed, an X11 parent window. Tests call loadModule first, then openParentWindow,
 * then embedEditor. TearDown releases the instance before the module whose code it runs, and only
 * then destroys the window and closes the display.
 */
#pragma once

#include "ClapModule.h"
#include "GuiProbe.h"
#include "HostedPlugin.h"
#include "ZeltoClap.h"

#include <functional>
#include <memory>
#include <string>

// The host's side of an embedded editor: one instance with its GUI extension, and an X11 window
// of the host's for the editor to sit in.
class EmbeddedEditorTest : public ::testing::Test
{
protected:
    // On any failed assertion this returns early, leaving later members null. Callers rely on
    // gtest stopping the test after the fatal failure.
    void loadModule (const std::string& path, ClapTestHost::TestHost::Options options = {})
    {
        module = std::make_unique<ClapTestHost::ClapModule> (path);
        ASSERT_TRUE (module->isLoaded()) << module->error();
        plugin = std::make_unique<ClapTestHost::HostedPlugin> (*module, ZeltoClap::pluginId, options);
        ASSERT_TRUE (plugin->isReady());
        gui = plugin->extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
        ASSERT_NE (gui, nullptr);
    }

    void TearDown() override
    {
        // The plug-in is destroyed before its parent window is, and before its module is unloaded.
        plugin.reset();
        module.reset();

        if (display != nullptr)
        {
            XDestroyWindow (display, parent);
            XCloseDisplay (display);
            display = nullptr;
        }
    }

    // beforeShowing sees the window before it is mapped (a screenshot redirect must come first).
    bool openParentWindow (int width, int height, const std::function<bool (Window)>& beforeShowing = {})
    {
        // A null name makes Xlib use the DISPLAY environment variable. If that fails, the caller
        // is told false and nothing else is created.
        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return false;

        parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, (unsigned int) width, (unsigned int) height, 0, 0, 0);
        XSync (display, False);
        // The callback's verdict is returned, but the window is mapped either way, so TearDown
        // still has a window to destroy.
        const auto ready = ! beforeShowing || beforeShowing (parent);
        XMapWindow (display, parent);
        XSync (display, False);
        return ready;
    }

    // Creates the editor at scale 1, puts it into the parent window and shows it.
    ::testing::AssertionResult embedEditor()
    {
        if (! gui->create (plugin->clap(), CLAP_WINDOW_API_X11, false))
            return ::testing::AssertionFailure() << "create";

        if (! gui->set_scale (plugin->clap(), 1.0))
            return ::testing::AssertionFailure() << "set_scale";

        // Zero-initialised first, so fields other than the API and the X11 window id are cleared.
        clap_window_t window {};
        window.api = CLAP_WINDOW_API_X11;
        window.x11 = parent;

        if (! gui->set_parent (plugin->clap(), &window))
            return ::testing::AssertionFailure() << "set_parent";

        if (! gui->show (plugin->clap()))
            return ::testing::AssertionFailure() << "show";

        return ::testing::AssertionSuccess();
    }

    std::optional<std::pair<int, int>> embeddedWindowSize() { return GuiProbe::embeddedWindowSize (display, parent); }
    std::pair<uint32_t, uint32_t> size() const { return GuiProbe::size (*gui, plugin->clap()); }
    std::pair<uint32_t, uint32_t> adjusted (uint32_t width, uint32_t height) const { return GuiProbe::adjusted (*gui, plugin->clap(), width, height); }

    std::unique_ptr<ClapTestHost::ClapModule> module;
    std::unique_ptr<ClapTestHost::HostedPlugin> plugin;
    // Belongs to the instance and is not owned here, so it is used only while plugin exists.
    const clap_plugin_gui_t* gui = nullptr;
    Display* display = nullptr;
    Window parent = 0;
};
