/*
 * Asks the host once for each extension the wrapper calls. A pointer is kept only when every
 * function the wrapper uses from that extension is non-null, so callers test just the pointer. A
 * host without get_extension leaves every field null.
 */
#include "clap/wrapper/HostExtensions.h"

namespace ClapWrapper
{
namespace
{
    // The id decides which struct the host returns, so each caller must pair the id with its
    // matching type; the cast itself checks nothing.
    template <typename Extension>
    const Extension* queryExtension (const clap_host_t& host, const char* id)
    {
        if (host.get_extension == nullptr)
            return nullptr;

        return static_cast<const Extension*> (host.get_extension (&host, id));
    }
} // namespace

HostExtensions HostExtensions::query (const clap_host_t& host)
{
    HostExtensions result;

    // Both functions must be present; an extension missing either one stays null.
    if (auto* params = queryExtension<clap_host_params_t> (host, CLAP_EXT_PARAMS))
        if (params->rescan != nullptr && params->request_flush != nullptr)
            result.params = params;

    if (auto* latency = queryExtension<clap_host_latency_t> (host, CLAP_EXT_LATENCY))
        if (latency->changed != nullptr)
            result.latency = latency;

    if (auto* state = queryExtension<clap_host_state_t> (host, CLAP_EXT_STATE))
        if (state->mark_dirty != nullptr)
            result.state = state;

    if (auto* gui = queryExtension<clap_host_gui_t> (host, CLAP_EXT_GUI))
        if (gui->request_resize != nullptr && gui->resize_hints_changed != nullptr)
            result.gui = gui;

    if (auto* timers = queryExtension<clap_host_timer_support_t> (host, CLAP_EXT_TIMER_SUPPORT))
        if (timers->register_timer != nullptr && timers->unregister_timer != nullptr)
            result.timerSupport = timers;

    if (auto* fds = queryExtension<clap_host_posix_fd_support_t> (host, CLAP_EXT_POSIX_FD_SUPPORT))
        if (fds->register_fd != nullptr && fds->unregister_fd != nullptr)
            result.posixFdSupport = fds;

    // Fields the host did not offer keep their null defaults.
    return result;
}
} // namespace ClapWrapper
