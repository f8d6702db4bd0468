/*
 * Checks the audio ports the CLAP plug-in declares and that it processes through each layout. The
 * fixed ports come first, then the three selectable configurations (stereo, mono or no
 * side-chain), then a host that passes fewer side-chain ports or channels than declared.
 * processesCleanly is the shared check. It runs eight 256-sample blocks of noise and fails on any
 * status other than continue, or on output that is not finite and normal.
 */
#include "ProcessBuffers.h"
#include "ZeltoClap.h"

#include <cstring>

using namespace ClapTestHost;

namespace
{
// Null when the plug-in does not offer the configuration extension.
const clap_plugin_audio_ports_config_t* portConfigs (const HostedPlugin& plugin)
{
    return plugin.extension<clap_plugin_audio_ports_config_t> (CLAP_EXT_AUDIO_PORTS_CONFIG);
}

// Processes a few blocks of noise and tells whether the output stayed finite and normal.
bool processesCleanly (HostedPlugin& plugin, ProcessBuffers& buffers, uint32_t inputPortsGiven)
{
    // A fixed seed makes the noise the same on every run.
    std::mt19937 random (3);
    InputEvents events;
    // The same input events are passed with every block, so this parameter value is sent eight
    // times.
    events.addParameterValue (ZeltoClap::parameterIdFor ("SC_SOURCE"), 1.0);

    for (int i = 0; i < 8; ++i)
    {
        OutputEvents out;
        buffers.fillInputsWithNoise (random, 256, 0.5f);
        auto block = buffers.block (256, i * 256, nullptr, events, out);
        // Clipping the port count stands in for a host that passes only the first inputPortsGiven
        // input ports.
        block.audio_inputs_count = std::min (block.audio_inputs_count, inputPortsGiven);

        if (plugin.process (block) != CLAP_PROCESS_CONTINUE || ! buffers.inspectOutputs (256).clean())
            return false;
    }

    return true;
}
} // namespace

TEST_F (ZeltoClapTest, PortsAreTheProcessorsBuses)
{
    const auto inputs = plugin->ports (true);
    const auto outputs = plugin->ports (false);
    // The input side is two ports, main then side-chain; the output side is one.
    ASSERT_EQ (inputs.size(), 2u);
    ASSERT_EQ (outputs.size(), 1u);

    EXPECT_STREQ (inputs[0].name, "Input");
    EXPECT_EQ (inputs[0].channel_count, 2u);
    EXPECT_STREQ (inputs[0].port_type, CLAP_PORT_STEREO);
    EXPECT_NE (inputs[0].flags & CLAP_AUDIO_PORT_IS_MAIN, 0u);

    EXPECT_STREQ (inputs[1].name, "Sidechain");
    EXPECT_EQ (inputs[1].channel_count, 2u);
    EXPECT_STREQ (inputs[1].port_type, CLAP_PORT_STEREO);
    EXPECT_EQ (inputs[1].flags & CLAP_AUDIO_PORT_IS_MAIN, 0u);
    // The side-chain never shares a buffer with any output.
    EXPECT_EQ (inputs[1].in_place_pair, CLAP_INVALID_ID);
    EXPECT_NE (inputs[1].id, inputs[0].id);

    EXPECT_STREQ (outputs[0].name, "Output");
    EXPECT_EQ (outputs[0].channel_count, 2u);
    EXPECT_STREQ (outputs[0].port_type, CLAP_PORT_STEREO);
    EXPECT_NE (outputs[0].flags & CLAP_AUDIO_PORT_IS_MAIN, 0u);

    // Main input and output may share a buffer.
    EXPECT_EQ (outputs[0].in_place_pair, inputs[0].id);
    EXPECT_EQ (inputs[0].in_place_pair, outputs[0].id);

    // No 64-bit processing is offered.
    for (const auto& port : { inputs[0], inputs[1], outputs[0] })
        EXPECT_EQ (port.flags & (CLAP_AUDIO_PORT_SUPPORTS_64BITS | CLAP_AUDIO_PORT_PREFERS_64BITS), 0u);
}

TEST_F (ZeltoClapTest, TheHostChoosesAStereoMonoOrAbsentSideChain)
{
    const auto* configs = portConfigs (*plugin);
    ASSERT_NE (configs, nullptr);
    // The fixed count of three configurations is what lets the loops below index 0..2.
    ASSERT_EQ (configs->count (plugin->clap()), 3u);

    struct Expected
    {
        uint32_t inputPorts;
        uint32_t sideChainChannels; // 0 when absent
    };
    // Per index: stereo side-chain, mono side-chain, then no side-chain port at all.
    const Expected expected[] = { { 2, 2 }, { 2, 1 }, { 1, 0 } };
    std::vector<clap_id> ids;

    for (uint32_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE (index);
        clap_audio_ports_config_t config {};
        ASSERT_TRUE (configs->get (plugin->clap(), index, &config));
        EXPECT_GT (std::strlen (config.name), 0u);
        EXPECT_EQ (config.input_port_count, expected[index].inputPorts);
        EXPECT_EQ (config.output_port_count, 1u);
        EXPECT_TRUE (config.has_main_input);
        EXPECT_EQ (config.main_input_channel_count, 2u);
        EXPECT_STREQ (config.main_input_port_type, CLAP_PORT_STEREO);
        EXPECT_TRUE (config.has_main_output);
        EXPECT_EQ (config.main_output_channel_count, 2u);
        ids.push_back (config.id);
    }

    clap_audio_ports_config_t beyond {};
    // Index 3 is past the end, and 999 is not a configuration id, so both must be refused.
    EXPECT_FALSE (configs->get (plugin->clap(), 3, &beyond));
    EXPECT_FALSE (configs->select (plugin->clap(), 999));

    for (uint32_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE (index);
        // Selection goes by the id that get reported, not by the index, and happens while the
        // plug-in is inactive.
        ASSERT_TRUE (configs->select (plugin->clap(), ids[index]));

        const auto inputs = plugin->ports (true);
        ASSERT_EQ (inputs.size(), expected[index].inputPorts);
        EXPECT_EQ (inputs[0].channel_count, 2u);

        // With no side-chain, inputs holds one port, so inputs[1] must not be read.
        if (expected[index].sideChainChannels > 0)
        {
            EXPECT_STREQ (inputs[1].name, "Sidechain");
            EXPECT_EQ (inputs[1].channel_count, expected[index].sideChainChannels);
        }

        ASSERT_TRUE (plugin->activate (48000.0, 256));
        ProcessBuffers buffers (*plugin, 256, false);
        EXPECT_TRUE (processesCleanly (*plugin, buffers, expected[index].inputPorts));

        // The layout is fixed while active.
        EXPECT_FALSE (configs->select (plugin->clap(), ids[(index + 1) % 3]));
        // Deactivating here lets the next iteration's select succeed.
        plugin->deactivate();
    }
}

TEST_F (ZeltoClapTest, CopesWithAHostThatLeavesOutOrNarrowsTheSideChain)
{
    // No configuration is selected, so the default layout with the side-chain port is active.
    ASSERT_TRUE (plugin->activate (44100.0, 256));

    // The side-chain port declared, but the host passes only the main input.
    ProcessBuffers buffers (*plugin, 256, true);
    EXPECT_TRUE (processesCleanly (*plugin, buffers, 1));

    // Or it passes a side-chain buffer with one channel, or none.
    for (const uint32_t channels : { 1u, 0u })
    {
        SCOPED_TRACE (channels);
        std::mt19937 random (5);
        OutputEvents out;
        InputEvents events;
        buffers.fillInputsWithNoise (random, 256, 0.5f);
        auto block = buffers.block (256, 0, nullptr, events, out);
        // The port descriptors are copied so the side-chain's channel count can be narrowed
        // without changing the buffers' own; this relies on the block having two input ports.
        std::vector<clap_audio_buffer_t> inputs (block.audio_inputs, block.audio_inputs + block.audio_inputs_count);
        inputs[1].channel_count = channels;
        block.audio_inputs = inputs.data();

        EXPECT_EQ (plugin->process (block), CLAP_PROCESS_CONTINUE);
        EXPECT_TRUE (buffers.inspectOutputs (256).clean());
    }
}
