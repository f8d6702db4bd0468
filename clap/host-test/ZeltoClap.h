#pragma once

#include "ClapModule.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// Zelto.clap as this build tree makes it, and what a host must see of it.
namespace ZeltoClap
{
inline const char* modulePath() { return ZELTO_CLAP_MODULE; }

// Chosen once and never to change: hosts store projects under it.
inline constexpr const char* pluginId = "com.quintrel.zelto";

// The identifier a parameter has for a host: the ID string's 32-bit polynomial hash
// (h = 31 h + character) with the top bit cleared, the scheme JUCE's VST3 wrapper uses, so the
// same parameter has the same number in both modules.
inline clap_id parameterIdFor (const std::string& parameterId)
{
    uint32_t hash = 0;

    for (const char c : parameterId)
        hash = 31u * hash + (unsigned char) c;

    return hash & 0x7fffffffu;
}
} // namespace ZeltoClap

// A freshly loaded module and one initialised instance per test.
class ZeltoClapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = std::make_unique<ClapTestHost::ClapModule> (ZeltoClap::modulePath());
        ASSERT_TRUE (module->isLoaded()) << module->error();

        plugin = makeInstance();
        ASSERT_TRUE (plugin->isReady());
    }

    void TearDown() override
    {
        plugin.reset();
        module.reset();
    }

    std::unique_ptr<ClapTestHost::HostedPlugin> makeInstance (ClapTestHost::TestHost::Options options = {}) const
    {
        return std::make_unique<ClapTestHost::HostedPlugin> (*module, ZeltoClap::pluginId, options);
    }

    static clap_id id (const char* parameterId) { return ZeltoClap::parameterIdFor (parameterId); }

    std::unique_ptr<ClapTestHost::ClapModule> module;
    std::unique_ptr<ClapTestHost::HostedPlugin> plugin;
};
