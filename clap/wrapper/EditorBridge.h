#pragma once

#include "clap/wrapper/ClapApi.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ClapWrapper
{
// The processor's editor embedded in a host's X11 window. Sizes given to and taken from the
// host are physical pixels: the editor's own size times the host's scale.
// [main-thread] for everything.
class EditorBridge
{
public:
    EditorBridge (juce::AudioProcessor& processor, const clap_host_t& host, const clap_host_gui_t* hostGui);
    ~EditorBridge();

    bool isApiSupported (const char* api, bool isFloating) const noexcept;

    bool create();
    void destroy();
    bool isCreated() const noexcept { return holder != nullptr; }

    bool setScale (double scale);
    bool getSize (uint32_t& width, uint32_t& height) const;
    bool canResize() const;
    bool getResizeHints (clap_gui_resize_hints_t& hints) const;
    bool adjustSize (uint32_t& width, uint32_t& height) const;
    bool setSize (uint32_t width, uint32_t height);
    bool setParent (const clap_window_t& window);
    bool show();
    bool hide();

private:
    class Holder;

    // The editor's size, in its own units and within its limits, nearest to a host size.
    juce::Point<int> editorSizeFor (uint32_t width, uint32_t height) const;
    int editorUnitsShownAs (uint32_t pixels, bool horizontal) const;

    juce::AudioProcessor& processor;
    const clap_host_t& host;
    const clap_host_gui_t* hostGui;
    std::unique_ptr<Holder> holder;
    float scale = 1.0f;
};
} // namespace ClapWrapper
