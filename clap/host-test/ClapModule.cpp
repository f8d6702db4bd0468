/*
 * Loads a CLAP module step by step and stops at the first failure, recording a message in problem.
 * isLoaded is true only when every step succeeded, including getting a plug-in factory. The
 * destructor undoes only what succeeded: deinit only after a successful init, dlclose only when a
 * handle was opened.
 */
#include "ClapModule.h"

#include <dlfcn.h>

namespace ClapTestHost
{
ClapModule::ClapModule (std::string path)
    : modulePath (std::move (path))
{
    handle = ::dlopen (modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        const char* message = ::dlerror();
        // dlerror can return null, so a fixed message is used instead.
        problem = message != nullptr ? message : "dlopen failed";
        return;
    }

    moduleEntry = static_cast<const clap_plugin_entry_t*> (::dlsym (handle, "clap_entry"));

    if (moduleEntry == nullptr)
    {
        problem = "no clap_entry in " + modulePath;
        return;
    }

    if (! clap_version_is_compatible (moduleEntry->clap_version))
    {
        problem = "incompatible CLAP version";
        return;
    }

    // A missing init counts as a failed one, so initialised stays false and deinit is never
    // called.
    if (moduleEntry->init == nullptr || ! moduleEntry->init (modulePath.c_str()))
    {
        problem = "clap_entry.init failed";
        return;
    }

    // Set before the factory lookup, so deinit still runs when there is no factory.
    initialised = true;
    factory = static_cast<const clap_plugin_factory_t*> (moduleEntry->get_factory (CLAP_PLUGIN_FACTORY_ID));

    if (factory == nullptr)
        problem = "no plug-in factory";
}

ClapModule::~ClapModule()
{
    if (initialised && moduleEntry->deinit != nullptr)
        moduleEntry->deinit();

    if (handle != nullptr)
        ::dlclose (handle);
}

std::vector<const clap_plugin_descriptor_t*> ClapModule::descriptors() const
{
    std::vector<const clap_plugin_descriptor_t*> result;

    // With no factory the list is empty.
    if (factory == nullptr)
        return result;

    for (uint32_t i = 0; i < factory->get_plugin_count (factory); ++i)
        result.push_back (factory->get_plugin_descriptor (factory, i));

    return result;
}
} // namespace ClapTestHost
