/*
 * Forwards each C function the host calls on a plug-in instance to the PluginInstance behind its
 * clap_plugin_t, turning a null out-pointer or block into false or CLAP_PROCESS_ERROR before
 * anything is dereferenced. fillPluginFunctions installs the lifecycle entry points into the
 * plug-in struct, and extension hands the host a table of further functions for a given id. Those
 * tables are file-level constants shared by every instance. Each function in them finds its own
 * instance again from the plugin pointer it receives, so the tables carry no per-instance state.
 */
#include "clap/wrapper/ClapCallbacks.h"

#include "clap/wrapper/PluginInstance.h"

#include <cstring>

namespace ClapWrapper::ClapCallbacks
{
namespace
{
    // Every callback reaches its instance through this, which is why one static table can serve
    // all instances.
    PluginInstance& instance (const clap_plugin_t* plugin) noexcept { return PluginInstance::from (plugin); }

    //==============================================================================
    bool init (const clap_plugin_t* p) { return instance (p).init(); }
    // This ends the instance's life: the object found for p is deleted here, so no other call for
    // p may follow.
    void destroy (const clap_plugin_t* p) { delete &instance (p); }

    bool activate (const clap_plugin_t* p, double rate, uint32_t minFrames, uint32_t maxFrames)
    {
        return instance (p).activate (rate, minFrames, maxFrames);
    }

    void deactivate (const clap_plugin_t* p) { instance (p).deactivate(); }
    bool startProcessing (const clap_plugin_t* p) { return instance (p).startProcessing(); }
    void stopProcessing (const clap_plugin_t* p) { instance (p).stopProcessing(); }
    void reset (const clap_plugin_t* p) { instance (p).reset(); }

    clap_process_status process (const clap_plugin_t* p, const clap_process_t* block)
    {
        // A null block is reported as an error, not dereferenced.
        return block != nullptr ? instance (p).process (*block) : CLAP_PROCESS_ERROR;
    }

    const void* getExtension (const clap_plugin_t* p, const char* id) { return instance (p).getExtension (id); }
    void onMainThread (const clap_plugin_t* p) { instance (p).onMainThread(); }

    //==============================================================================
    uint32_t paramsCount (const clap_plugin_t* p) { return instance (p).parameters().count(); }

    bool paramsGetInfo (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info)
    {
        // The && short-circuits, so a null out-pointer returns false without the instance being
        // reached; the other getters below follow the same pattern.
        return info != nullptr && instance (p).parameters().getInfo (index, *info);
    }

    bool paramsGetValue (const clap_plugin_t* p, clap_id id, double* value)
    {
        return value != nullptr && instance (p).parameters().getValue (id, *value);
    }

    bool paramsValueToText (const clap_plugin_t* p, clap_id id, double value, char* display, uint32_t size)
    {
        return instance (p).parameters().valueToText (id, value, display, size);
    }

    bool paramsTextToValue (const clap_plugin_t* p, clap_id id, const char* display, double* value)
    {
        return value != nullptr && instance (p).parameters().textToValue (id, display, *value);
    }

    void paramsFlush (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out)
    {
        instance (p).flushParameters (in, out);
    }

    // Aggregate initialisation is positional, so these must stay in the member order of
    // clap_plugin_params_t: count, get_info, get_value, value_to_text, text_to_value, flush.
    const clap_plugin_params_t paramsExtension {
        paramsCount,
        paramsGetInfo,
        paramsGetValue,
        paramsValueToText,
        paramsTextToValue,
        paramsFlush
    };

    //==============================================================================
    uint32_t portsCount (const clap_plugin_t* p, bool isInput) { return instance (p).ports().portCount (isInput); }

    bool portsGet (const clap_plugin_t* p, uint32_t index, bool isInput, clap_audio_port_info_t* info)
    {
        return info != nullptr && instance (p).ports().getPort (index, isInput, *info);
    }

    // Positional as well: count first, then get.
    const clap_plugin_audio_ports_t audioPortsExtension { portsCount, portsGet };

    uint32_t portConfigsCount (const clap_plugin_t* p) { return instance (p).ports().configCount(); }

    bool portConfigsGet (const clap_plugin_t* p, uint32_t index, clap_audio_ports_config_t* config)
    {
        return config != nullptr && instance (p).ports().getConfig (index, *config);
    }

    // Selection goes to the instance itself rather than to ports(), unlike the two queries above.
    bool portConfigsSelect (const clap_plugin_t* p, clap_id id) { return instance (p).selectPortsConfig (id); }

    const clap_plugin_audio_ports_config_t audioPortsConfigExtension { portConfigsCount, portConfigsGet, portConfigsSelect };

    //==============================================================================
    bool stateSave (const clap_plugin_t* p, const clap_ostream_t* stream)
    {
        return stream != nullptr && instance (p).saveState (*stream);
    }

    bool stateLoad (const clap_plugin_t* p, const clap_istream_t* stream)
    {
        return stream != nullptr && instance (p).loadState (*stream);
    }

    const clap_plugin_state_t stateExtension { stateSave, stateLoad };

    //==============================================================================
    uint32_t latencyGet (const clap_plugin_t* p) { return instance (p).latency(); }

    const clap_plugin_latency_t latencyExtension { latencyGet };

    //==============================================================================
    void onTimer (const clap_plugin_t* p, clap_id timerId)
    {
        // With no message loop, a timer callback does nothing.
        if (auto* loop = instance (p).messageLoop())
            loop->onTimer (timerId);
    }

    const clap_plugin_timer_support_t timerSupportExtension { onTimer };

    // The flags are ignored: a readable, writable or error event all lead to the same callback for
    // that descriptor.
    void onFd (const clap_plugin_t* p, int fd, clap_posix_fd_flags_t)
    {
        if (auto* loop = instance (p).messageLoop())
            loop->onFd (fd);
    }

    const clap_plugin_posix_fd_support_t posixFdSupportExtension { onFd };

    //==============================================================================
    bool guiIsApiSupported (const clap_plugin_t* p, const char* api, bool isFloating)
    {
        return instance (p).editor().isApiSupported (api, isFloating);
    }

    // The plugin pointer is unused, because the answer is the same for every instance: embedded
    // X11. That is the only combination EditorBridge::isApiSupported accepts.
    bool guiGetPreferredApi (const clap_plugin_t*, const char** api, bool* isFloating)
    {
        if (api == nullptr || isFloating == nullptr)
            return false;

        *api = CLAP_WINDOW_API_X11;
        *isFloating = false;
        return true;
    }

    bool guiCreate (const clap_plugin_t* p, const char* api, bool isFloating)
    {
        auto& editor = instance (p).editor();
        // The api is checked before anything is created, so a floating or non-X11 request fails
        // without building an editor.
        return editor.isApiSupported (api, isFloating) && editor.create();
    }

    void guiDestroy (const clap_plugin_t* p) { instance (p).editor().destroy(); }
    bool guiSetScale (const clap_plugin_t* p, double scale) { return instance (p).editor().setScale (scale); }

    bool guiGetSize (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    {
        return width != nullptr && height != nullptr && instance (p).editor().getSize (*width, *height);
    }

    bool guiCanResize (const clap_plugin_t* p) { return instance (p).editor().canResize(); }

    bool guiGetResizeHints (const clap_plugin_t* p, clap_gui_resize_hints_t* hints)
    {
        return hints != nullptr && instance (p).editor().getResizeHints (*hints);
    }

    bool guiAdjustSize (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    {
        return width != nullptr && height != nullptr && instance (p).editor().adjustSize (*width, *height);
    }

    bool guiSetSize (const clap_plugin_t* p, uint32_t width, uint32_t height)
    {
        return instance (p).editor().setSize (width, height);
    }

    bool guiSetParent (const clap_plugin_t* p, const clap_window_t* window)
    {
        return window != nullptr && instance (p).editor().setParent (*window);
    }

    // Embedded only: there is no floating window to keep above another or to title.
    bool guiSetTransient (const clap_plugin_t*, const clap_window_t*) { return false; }
    void guiSuggestTitle (const clap_plugin_t*, const char*) {}

    bool guiShow (const clap_plugin_t* p) { return instance (p).editor().show(); }
    bool guiHide (const clap_plugin_t* p) { return instance (p).editor().hide(); }

    // Positional, in the member order of clap_plugin_gui_t; swapping two entries of the same
    // signature, such as show and hide, would still compile.
    const clap_plugin_gui_t guiExtension {
        guiIsApiSupported,
        guiGetPreferredApi,
        guiCreate,
        guiDestroy,
        guiSetScale,
        guiGetSize,
        guiCanResize,
        guiGetResizeHints,
        guiAdjustSize,
        guiSetSize,
        guiSetParent,
        guiSetTransient,
        guiSuggestTitle,
        guiShow,
        guiHide,
    };

    // Exact, case-sensitive match of two extension ids.
    bool is (const char* id, const char* wanted) noexcept { return std::strcmp (id, wanted) == 0; }
} // namespace

// Only the function pointers are set here; the descriptor and plugin_data are left to the caller.
void fillPluginFunctions (clap_plugin_t& plugin) noexcept
{
    plugin.init = init;
    plugin.destroy = destroy;
    plugin.activate = activate;
    plugin.deactivate = deactivate;
    plugin.start_processing = startProcessing;
    plugin.stop_processing = stopProcessing;
    plugin.reset = reset;
    plugin.process = process;
    plugin.get_extension = getExtension;
    plugin.on_main_thread = onMainThread;
}

// The returned pointers are to file-level constants, so they stay valid for the whole program. The
// two flags decide, per instance, whether the port-config and GUI tables are offered. For example,
// with hasEditor false, a query for CLAP_EXT_GUI returns null and the host treats the plug-in as
// having no GUI.
const void* extension (const char* id, bool offersPortConfigs, bool hasEditor) noexcept
{
    if (is (id, CLAP_EXT_PARAMS))
        return &paramsExtension;

    if (is (id, CLAP_EXT_AUDIO_PORTS))
        return &audioPortsExtension;

    if (is (id, CLAP_EXT_AUDIO_PORTS_CONFIG))
        return offersPortConfigs ? &audioPortsConfigExtension : nullptr;

    if (is (id, CLAP_EXT_STATE))
        return &stateExtension;

    if (is (id, CLAP_EXT_LATENCY))
        return &latencyExtension;

    if (is (id, CLAP_EXT_TIMER_SUPPORT))
        return &timerSupportExtension;

    if (is (id, CLAP_EXT_POSIX_FD_SUPPORT))
        return &posixFdSupportExtension;

    if (is (id, CLAP_EXT_GUI))
        return hasEditor ? &guiExtension : nullptr;

    // An id that matches none of the above returns null, meaning the extension is not offered.
    return nullptr;
}
} // namespace ClapWrapper::ClapCallbacks
