/*
 * Checks the built module directly rather than through a full host. It checks that the shared
 * library loads with all its symbols bound and exports only its entry, and that the entry gives a
 * plug-in factory with one plug-in while two other factory ids give null. It also checks that
 * creation accepts only the exact identifier and rejects null arguments, that instances overlap
 * and the module reloads cleanly, and that an instance offers the extensions and window API a host
 * expects. The first tests use dlopen, the ELF symbol reader and ClapModule themselves; the
 * fixture tests use the fixture's ready instance.
 */
#include "ElfExports.h"
#include "ZeltoClap.h"

#include <cstring>
#include <dlfcn.h>

using namespace ClapTestHost;

TEST (ZeltoClapModule, LoadsWithEverySymbolResolvedAndExportsOnlyItsEntry)
{
    // RTLD_NOW fails the load if any symbol the module needs is missing.
    void* handle = ::dlopen (ZeltoClap::modulePath(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << ::dlerror();
    EXPECT_NE (::dlsym (handle, "clap_entry"), nullptr);
    ::dlclose (handle);

    // The defined dynamic symbols must be exactly this one-element list, so any other symbol in
    // the export table fails the test.
    EXPECT_EQ (definedDynamicSymbols (ZeltoClap::modulePath()), std::vector<std::string> { "clap_entry" });
}

TEST (ZeltoClapModule, EntryOffersOnlyThePluginFactory)
{
    ClapModule module (ZeltoClap::modulePath());
    ASSERT_TRUE (module.isLoaded()) << module.error();

    EXPECT_EQ (module.entry()->clap_version.major, 1u);
    EXPECT_EQ (module.entry()->get_factory ("clap.plugin-invalidation-factory"), nullptr);
    EXPECT_EQ (module.entry()->get_factory ("clap.preset-discovery-factory"), nullptr);
    EXPECT_EQ (module.pluginFactory()->get_plugin_count (module.pluginFactory()), 1u);
    // Index 1 is one past the only plug-in, so the factory must check the bound and give null.
    EXPECT_EQ (module.pluginFactory()->get_plugin_descriptor (module.pluginFactory(), 1), nullptr);
}

TEST (ZeltoClapModule, DescriptorShowsThePluginsIdentity)
{
    ClapModule module (ZeltoClap::modulePath());
    ASSERT_TRUE (module.isLoaded()) << module.error();
    const auto descriptors = module.descriptors();
    ASSERT_EQ (descriptors.size(), 1u);
    const auto& descriptor = *descriptors.front();

    EXPECT_TRUE (clap_version_is_compatible (descriptor.clap_version));
    EXPECT_STREQ (descriptor.id, "com.quintrel.zelto");
    EXPECT_STREQ (descriptor.name, "Zelto");
    EXPECT_STREQ (descriptor.description, "Zelto");
    EXPECT_STREQ (descriptor.vendor, "Quintrel");
    EXPECT_STREQ (descriptor.version, "1.0.0");

    // Blank rather than null: some hosts print them without checking.
    ASSERT_NE (descriptor.url, nullptr);
    ASSERT_NE (descriptor.manual_url, nullptr);
    ASSERT_NE (descriptor.support_url, nullptr);
    EXPECT_STREQ (descriptor.url, "");
    EXPECT_STREQ (descriptor.manual_url, "");
    EXPECT_STREQ (descriptor.support_url, "");

    ASSERT_NE (descriptor.features, nullptr);
    EXPECT_STREQ (descriptor.features[0], "audio-effect");
    EXPECT_EQ (descriptor.features[1], nullptr);
}

TEST (ZeltoClapModule, CreatesThePluginOnlyForItsExactIdentifier)
{
    ClapModule module (ZeltoClap::modulePath());
    ASSERT_TRUE (module.isLoaded()) << module.error();
    const auto* factory = module.pluginFactory();
    TestHost host;

    // Near misses (empty, truncated, trailing space, extended, upper case, last part only) must
    // all fail, so matching is exact and case-sensitive.
    for (const char* wrongId : { "", "com.quintrel.zelt", "com.quintrel.zelto ", "com.quintrel.zelto.x", "COM.QUINTREL.ZELTO", "zelto" })
    {
        SCOPED_TRACE (wrongId);
        EXPECT_EQ (factory->create_plugin (factory, host.clapHost(), wrongId), nullptr);
    }

    // A null identifier and a null host are both refused rather than dereferenced.
    EXPECT_EQ (factory->create_plugin (factory, host.clapHost(), nullptr), nullptr);
    EXPECT_EQ (factory->create_plugin (factory, nullptr, ZeltoClap::pluginId), nullptr);

    // A host may destroy an instance that it never initialised.
    const auto* plugin = factory->create_plugin (factory, host.clapHost(), ZeltoClap::pluginId);
    ASSERT_NE (plugin, nullptr);
    EXPECT_STREQ (plugin->desc->id, ZeltoClap::pluginId);
    // destroy must work on an instance whose init was never called.
    plugin->destroy (plugin);
}

TEST (ZeltoClapModule, SurvivesRepeatedInstancesAndAReloadAfterDeinit)
{
    // Each pass loads the module anew and releases it at the end of its scope, so the second pass
    // shows that the module works again after a full release.
    for (int load = 0; load < 2; ++load)
    {
        ClapModule module (ZeltoClap::modulePath());
        ASSERT_TRUE (module.isLoaded()) << module.error();

        // Overlapping lifetimes, then one after another.
        auto first = std::make_unique<HostedPlugin> (module, ZeltoClap::pluginId);
        auto second = std::make_unique<HostedPlugin> (module, ZeltoClap::pluginId);
        ASSERT_TRUE (first->isReady());
        ASSERT_TRUE (second->isReady());
        EXPECT_TRUE (first->activate (48000.0, 512));
        // The first instance is destroyed while the second is still alive, and the second must
        // still activate afterwards.
        first.reset();
        EXPECT_TRUE (second->activate (44100.0, 256));
        second.reset();

        // A third instance is created after the others are gone.
        HostedPlugin third (module, ZeltoClap::pluginId);
        EXPECT_TRUE (third.isReady());
    }
}

TEST_F (ZeltoClapTest, OffersNoNotePortsAndOnlyAnEmbeddedX11Editor)
{
    // extension<void> serves only to test for null, without any cast to a real type.
    EXPECT_EQ (plugin->extension<void> ("clap.note-ports"), nullptr);
    EXPECT_EQ (plugin->extension<void> ("clap.no-such-extension"), nullptr);

    const auto* gui = plugin->extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
    EXPECT_TRUE (gui->is_api_supported (plugin->clap(), CLAP_WINDOW_API_X11, false));
    // Only embedded X11 is accepted: a floating window and Wayland are refused.
    EXPECT_FALSE (gui->is_api_supported (plugin->clap(), CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE (gui->is_api_supported (plugin->clap(), CLAP_WINDOW_API_WAYLAND, false));
}

TEST_F (ZeltoClapTest, OffersTheExtensionsAHostNeeds)
{
    // Each of these must be offered; SCOPED_TRACE names any missing one in the failure.
    for (const char* id : { CLAP_EXT_PARAMS, CLAP_EXT_AUDIO_PORTS, CLAP_EXT_AUDIO_PORTS_CONFIG, CLAP_EXT_STATE, CLAP_EXT_LATENCY, CLAP_EXT_TIMER_SUPPORT, CLAP_EXT_POSIX_FD_SUPPORT })
    {
        SCOPED_TRACE (id);
        EXPECT_NE (plugin->extension<void> (id), nullptr);
    }
}
