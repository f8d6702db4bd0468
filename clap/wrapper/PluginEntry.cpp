/*
 * Exports the CLAP entry point of a module holding one plug-in. The host calls init and deinit
 * around its use of the module, asks for the plug-in factory by ID, and through it reads the
 * single descriptor and creates instances. JUCE is shut down only on the deinit that balances the
 * last init.
 */
#include "clap/wrapper/ClapApi.h"
#include "clap/wrapper/JuceLifetime.h"
#include "clap/wrapper/PluginDescriptor.h"
#include "clap/wrapper/PluginInstance.h"

#include <atomic>
#include <cstring>
#include <new>

namespace
{
using namespace ClapWrapper;

// Counted, because some hosts pair init and deinit per scan rather than per process.
std::atomic<int> moduleUsers { 0 };

bool entryInit (const char*)
{
    ++moduleUsers;
    return true;
}

void entryDeinit()
{
    // Surplus deinit calls cannot leave the count below zero, and moduleEnding still keeps JUCE
    // running while an instance is alive.
    if (--moduleUsers <= 0)
    {
        moduleUsers = 0;
        JuceLifetime::moduleEnding();
    }
}

uint32_t factoryPluginCount (const clap_plugin_factory_t*) { return 1; }

const clap_plugin_descriptor_t* factoryDescriptor (const clap_plugin_factory_t*, uint32_t index)
{
    return index == 0 ? &pluginDescriptor() : nullptr;
}

const clap_plugin_t* factoryCreatePlugin (const clap_plugin_factory_t*, const clap_host_t* host, const char* pluginId)
{
    // Returns null for a missing host or ID, for an ID other than the descriptor's, or for a host
    // with an incompatible CLAP version.
    if (host == nullptr || pluginId == nullptr || std::strcmp (pluginId, pluginDescriptor().id) != 0
        || ! clap_version_is_compatible (host->clap_version))
        return nullptr;

    // Only the wrapper object: the processor and JUCE start in init, on the main thread.
    auto* instance = new (std::nothrow) PluginInstance (*host);
    return instance != nullptr ? instance->clapPlugin() : nullptr;
}

const clap_plugin_factory_t pluginFactory { factoryPluginCount, factoryDescriptor, factoryCreatePlugin };

const void* entryGetFactory (const char* factoryId)
{
    return factoryId != nullptr && std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) == 0 ? &pluginFactory : nullptr;
}
} // namespace

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry { CLAP_VERSION_INIT, entryInit, entryDeinit, entryGetFactory };
