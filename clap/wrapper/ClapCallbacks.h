#pragma once

#include "clap/wrapper/ClapApi.h"

// The C entry points a host calls on a plug-in instance, forwarding to its PluginInstance.
namespace ClapWrapper::ClapCallbacks
{
void fillPluginFunctions (clap_plugin_t& plugin) noexcept;

// The extension table for id, or null when the instance does not offer it.
const void* extension (const char* id, bool offersPortConfigs, bool hasEditor) noexcept;
} // namespace ClapWrapper::ClapCallbacks
