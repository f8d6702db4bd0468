#include "clap/wrapper/PluginDescriptor.h"

#include "engine/PluginIdentity.h"

namespace ClapWrapper
{
namespace
{
    const char* features[] = { CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, nullptr };

    // Constant-initialised, so a host may scan the factory before any module initialiser ran.
    const clap_plugin_descriptor_t descriptor {
        CLAP_VERSION_INIT,
        PluginIdentity::clapId,
        PluginIdentity::productName,
        PluginIdentity::companyName,
        "",
        "",
        "",
        PluginIdentity::versionString,
        PluginIdentity::productName,
        features,
    };
} // namespace

const clap_plugin_descriptor_t& pluginDescriptor() noexcept { return descriptor; }
} // namespace ClapWrapper
