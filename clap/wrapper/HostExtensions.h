#pragma once

#include "clap/wrapper/ClapApi.h"

namespace ClapWrapper
{
// The host's extensions that the wrapper calls, queried once when the plug-in initialises.
// An extension the host lacks, or offers with a missing function, stays null.
struct HostExtensions
{
    const clap_host_params_t* params = nullptr;
    const clap_host_latency_t* latency = nullptr;
    const clap_host_state_t* state = nullptr;
    const clap_host_gui_t* gui = nullptr;
    const clap_host_timer_support_t* timerSupport = nullptr;
    const clap_host_posix_fd_support_t* posixFdSupport = nullptr;

    static HostExtensions query (const clap_host_t& host);
};
} // namespace ClapWrapper
