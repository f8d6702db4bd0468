#pragma once

#include "clap/wrapper/ClapApi.h"

namespace ClapWrapper
{
// The module's one plug-in, as the factory describes it to hosts.
const clap_plugin_descriptor_t& pluginDescriptor() noexcept;
} // namespace ClapWrapper
