#pragma once

#include "HostedPlugin.h"

#include <gtest/gtest.h>

// After gtest: Xlib defines None as a macro.
#include <X11/Xlib.h>

#include <optional>
#include <utility>

// What a host sees of an embedded editor: the window the plug-in put into the host's window,
// and the sizes the GUI extension reports.
namespace GuiProbe
{
// The size of the plug-in's window inside the parent, once it shows.
inline std::optional<std::pair<int, int>> embeddedWindowSize (Display* display, Window parent)
{
    XSync (display, False);
    Window root = 0, parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0 || count == 0)
        return std::nullopt;

    XWindowAttributes attributes {};
    XGetWindowAttributes (display, children[0], &attributes);
    XFree (children);
    return std::make_pair (attributes.width, attributes.height);
}

inline std::pair<uint32_t, uint32_t> size (const clap_plugin_gui_t& gui, const clap_plugin_t* plugin)
{
    uint32_t width = 0, height = 0;
    EXPECT_TRUE (gui.get_size (plugin, &width, &height));
    return { width, height };
}

inline std::pair<uint32_t, uint32_t> adjusted (const clap_plugin_gui_t& gui, const clap_plugin_t* plugin, uint32_t width, uint32_t height)
{
    EXPECT_TRUE (gui.adjust_size (plugin, &width, &height));
    return { width, height };
}
} // namespace GuiProbe
