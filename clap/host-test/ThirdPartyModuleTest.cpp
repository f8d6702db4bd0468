/*
 * Runs one set of parameterised tests against every module in a list: the plug-in under test plus
 * three third-party CLAP modules. For each module, SetUp loads it and creates an instance of its
 * first descriptor, and every test then checks what a host can rely on: complete descriptors,
 * consistent parameter ranges, text round trips, clean processing of noise, settings restored into
 * a second instance, and a plausible latency. Instances are always destroyed before their module.
 */
#include "ProcessBuffers.h"
#include "ZeltoClap.h"

#include <set>

using namespace ClapTestHost;

// The host code proved against modules nobody here wrote (Debian's zam-plugins, built with DPF):
// what holds for every well-made CLAP effect must hold for them and for Zelto alike.
namespace
{
// THIRD_PARTY_CLAP_FOLDER is a macro the build must define; the file name is appended after a
// slash.
std::string thirdParty (const char* file) { return std::string (THIRD_PARTY_CLAP_FOLDER) + "/" + file; }

std::vector<std::string> modulesUnderTest()
{
    return { ZeltoClap::modulePath(), thirdParty ("ZamCompX2.clap"), thirdParty ("ZamDelay.clap"), thirdParty ("ZaMaximX2.clap") };
}

// A parameter whose value cannot be read yields NaN, which fails any later EXPECT_EQ or
// EXPECT_NEAR against it, since NaN equals nothing.
std::vector<double> allValues (const HostedPlugin& plugin)
{
    std::vector<double> values;

    for (const auto& info : plugin.parameterInfos())
        values.push_back (plugin.value (info.id).value_or (std::numeric_limits<double>::quiet_NaN()));

    return values;
}
} // namespace

class AnyClapModuleTest : public ::testing::TestWithParam<std::string>
{
protected:
    // Only the first descriptor is hosted; an ASSERT failure here ends the test before its body
    // runs.
    void SetUp() override
    {
        module = std::make_unique<ClapModule> (GetParam());
        ASSERT_TRUE (module->isLoaded()) << module->error();
        const auto descriptors = module->descriptors();
        ASSERT_FALSE (descriptors.empty());
        pluginId = descriptors.front()->id;
        plugin = std::make_unique<HostedPlugin> (*module, pluginId);
        ASSERT_TRUE (plugin->isReady());
    }

    // The instance goes first, before the module it was created from.
    void TearDown() override
    {
        plugin.reset();
        module.reset();
    }

    std::unique_ptr<ClapModule> module;
    std::string pluginId;
    std::unique_ptr<HostedPlugin> plugin;
};

TEST_P (AnyClapModuleTest, DescriptorsAreComplete)
{
    std::set<std::string> ids;

    for (const auto* descriptor : module->descriptors())
    {
        ASSERT_NE (descriptor, nullptr);
        EXPECT_TRUE (clap_version_is_compatible (descriptor->clap_version));
        ASSERT_NE (descriptor->id, nullptr);
        ASSERT_NE (descriptor->name, nullptr);
        EXPECT_GT (std::strlen (descriptor->id), 0u);
        EXPECT_GT (std::strlen (descriptor->name), 0u);
        EXPECT_NE (descriptor->features, nullptr);
        EXPECT_TRUE (ids.insert (descriptor->id).second) << "duplicate id " << descriptor->id;
    }
}

// The text test starts from the default value, not the current one; when the plug-in parses that
// text back, turning the parsed value into text again must give the same text, though the value
// itself may differ through rounding.
TEST_P (AnyClapModuleTest, ParametersAreConsistentAndTheirTextsReadBack)
{
    const auto infos = plugin->parameterInfos();
    ASSERT_FALSE (infos.empty());
    std::set<clap_id> ids;

    for (const auto& info : infos)
    {
        SCOPED_TRACE (info.name);
        EXPECT_NE (info.id, CLAP_INVALID_ID);
        EXPECT_TRUE (ids.insert (info.id).second);
        EXPECT_LE (info.min_value, info.default_value);
        EXPECT_LE (info.default_value, info.max_value);

        const auto current = plugin->value (info.id);
        ASSERT_TRUE (current.has_value());
        EXPECT_GE (*current, info.min_value);
        EXPECT_LE (*current, info.max_value);

        const auto shown = plugin->text (info.id, info.default_value);
        ASSERT_TRUE (shown.has_value());
        EXPECT_FALSE (shown->empty());

        if (const auto readBack = plugin->valueForText (info.id, *shown))
            EXPECT_EQ (plugin->text (info.id, *readBack), shown);
    }
}

// Two rates times two buffer layouts gives four activations, each deactivated before the next;
// every block size is within the 1024 frames given to activate, and the fixed seed makes the noise
// the same on each run.
TEST_P (AnyClapModuleTest, ProcessesNoiseCleanlyAtEveryRate)
{
    for (const double sampleRate : { 44100.0, 96000.0 })
    {
        for (const bool inPlace : { false, true })
        {
            SCOPED_TRACE (std::to_string (sampleRate) + (inPlace ? " in place" : " separate"));
            ASSERT_TRUE (plugin->activate (sampleRate, 1024));
            ProcessBuffers buffers (*plugin, 1024, inPlace);
            std::mt19937 random (11);
            InputEvents none;

            for (const uint32_t frames : { 1024u, 17u, 1u, 512u })
            {
                OutputEvents out;
                buffers.fillInputsWithNoise (random, frames, 0.5f);
                const auto transport = playingTransport (120.0, 8.0);
                EXPECT_NE (plugin->process (buffers.block (frames, 0, &transport, none, out)), CLAP_PROCESS_ERROR);
                EXPECT_TRUE (buffers.inspectOutputs (frames).clean());
            }

            plugin->deactivate();
        }
    }
}

// A host recalls a plug-in from its state when it offers one, else from its parameter values.
TEST_P (AnyClapModuleTest, SettingsRestoreIntoAFreshInstance)
{
    InputEvents events;
    OutputEvents out;

    // Only continuous, writable, non-bypass parameters are moved, to 30% of their range; a range
    // of 0 to 10 gives 3.
    for (const auto& info : plugin->parameterInfos())
        if ((info.flags & (CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_READONLY | CLAP_PARAM_IS_BYPASS)) == 0)
            events.addParameterValue (info.id, info.min_value + 0.3 * (info.max_value - info.min_value));

    plugin->flush (events, out);
    const auto expected = allValues (*plugin);

    HostedPlugin fresh (*module, pluginId);
    ASSERT_TRUE (fresh.isReady());

    // With state support the saved bytes must also come back unchanged from the fresh instance;
    // without it, the values are sent as parameter events.
    if (plugin->extension<clap_plugin_state_t> (CLAP_EXT_STATE) != nullptr)
    {
        const auto saved = plugin->saveState();
        ASSERT_TRUE (saved.has_value());
        ASSERT_TRUE (fresh.loadState (*saved));
        EXPECT_EQ (fresh.saveState(), saved);
    }
    else
    {
        InputEvents recall;
        const auto infos = plugin->parameterInfos();

        // Relies on parameterInfos listing the parameters in the same order as when expected was
        // read, since values are matched by index.
        for (size_t i = 0; i < infos.size(); ++i)
            recall.addParameterValue (infos[i].id, expected[i]);

        OutputEvents ignored;
        fresh.flush (recall, ignored);
    }

    const auto restored = allValues (fresh);
    ASSERT_EQ (restored.size(), expected.size());

    // The tolerance grows with the value: an expected 1000 allows a difference of about 0.1, an
    // expected 0 allows 1e-4.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (restored[i], expected[i], 1e-4 * (1.0 + std::abs (expected[i]))) << "parameter " << i;
}

TEST_P (AnyClapModuleTest, ReportsALatencyIfItOffersOne)
{
    if (plugin->extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY) == nullptr)
        GTEST_SKIP() << "no latency extension";

    ASSERT_TRUE (plugin->activate (48000.0, 512));
    // A plug-in that reports no latency passes as 0; otherwise it must stay under one second of
    // samples at 48 kHz.
    EXPECT_LT (plugin->latency().value_or (0), 48000u);
}

INSTANTIATE_TEST_SUITE_P (ZeltoAndZamPlugins,
                          AnyClapModuleTest,
                          ::testing::ValuesIn (modulesUnderTest()),
                          [] (const auto& info)
                          {
    // The test name is the file name without directory or extension, so "/x/Name.clap" gives
    // "Name".
    auto name = info.param.substr (info.param.find_last_of ('/') + 1);
    return name.substr (0, name.find ('.'));
});
