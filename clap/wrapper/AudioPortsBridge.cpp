/*
 * Bridges a JUCE processor and a CLAP host's audio ports. The constructor collects the side-chain
 * layouts the processor accepts as port configurations. refreshPortMap numbers the enabled buses
 * as dense port indices, and getPort, getConfig and selectConfig answer the host from that map.
 * prepare must run before process: it sizes one work buffer and its channel pointers. process then
 * cuts the host's block into chunks, copies the input ports into the work buffer, runs
 * processBlock over it (or clears it when bypassing) and copies the result out to the output
 * ports.
 */
#include "clap/wrapper/AudioPortsBridge.h"

#include <cstring>

namespace ClapWrapper
{
namespace
{
    // Any set other than mono or stereo, including a disabled one, gets a null port type, which
    // leaves the type unspecified.
    const char* portTypeFor (const juce::AudioChannelSet& set) noexcept
    {
        if (set == juce::AudioChannelSet::mono())
            return CLAP_PORT_MONO;

        if (set == juce::AudioChannelSet::stereo())
            return CLAP_PORT_STEREO;

        return nullptr;
    }

    // Reads channel `channel` of a host port, or nothing when the host gave no samples: a
    // port with fewer channels than the bus repeats its last one (a mono side-chain feeds
    // both channels of a stereo one).
    const float* hostChannel (const clap_audio_buffer_t* port, int channel) noexcept
    {
        // The early return also keeps channel_count − 1 below from wrapping around when the count
        // is zero.
        if (port == nullptr || port->data32 == nullptr || port->channel_count == 0)
            return nullptr;

        // For example, a mono port asked for channel 1 gives data32[min(1, 0)], which is its only
        // channel.
        return port->data32[juce::jmin ((uint32_t) channel, port->channel_count - 1)];
    }
} // namespace

AudioPortsBridge::AudioPortsBridge (juce::AudioProcessor& processorIn)
    : processor (processorIn)
{
    // Configurations are offered only when there is a second input bus; bus 1 is treated as the
    // side-chain.
    if (processor.getBusCount (true) >= 2)
    {
        const auto declared = processor.getBus (true, 1)->getDefaultLayout();
        // Ids 0, 1 and 2 are fixed, so the host can select a configuration by id no matter which
        // candidates survive.
        const Config candidates[] = {
            { 0, "side-chain", declared },
            { 1, "mono side-chain", juce::AudioChannelSet::mono() },
            { 2, "no side-chain", juce::AudioChannelSet::disabled() },
        };

        for (const auto& candidate : candidates)
        {
            // A mono or disabled candidate that equals the declared layout would repeat
            // configuration 0, so it is dropped. With a mono declared side-chain, only ids 0 and 2
            // can remain.
            const bool duplicate = candidate.id != 0 && candidate.sideChain == declared;

            if (! duplicate && processor.checkBusesLayoutSupported (layoutFor (candidate)))
                configs.push_back (candidate);
        }
    }

    // Built now so that port queries work before any configuration is selected or prepare runs.
    refreshPortMap();
}

juce::AudioProcessor::BusesLayout AudioPortsBridge::layoutFor (const Config& config) const
{
    // Starts from the current layout and replaces only bus 1, so the main buses keep whatever
    // layout is in force.
    auto layout = processor.getBusesLayout();

    if (layout.inputBuses.size() >= 2)
        layout.inputBuses.getReference (1) = config.sideChain;

    return layout;
}

void AudioPortsBridge::refreshPortMap()
{
    inputPortBuses.clear();
    outputPortBuses.clear();

    // Buses with zero channels get no port. If bus 0 were disabled, port 0 would therefore map to
    // bus 1.
    for (int bus = 0; bus < processor.getBusCount (true); ++bus)
        if (processor.getChannelCountOfBus (true, bus) > 0)
            inputPortBuses.push_back (bus);

    for (int bus = 0; bus < processor.getBusCount (false); ++bus)
        if (processor.getChannelCountOfBus (false, bus) > 0)
            outputPortBuses.push_back (bus);

    // The work buffer serves as both input and output to processBlock, so it needs the larger of
    // the two totals, capped at the 32 channel pointers.
    workChannels = juce::jmin ((int) channelPointers.size(),
                               juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()));
}

uint32_t AudioPortsBridge::portCount (bool isInput) const noexcept
{
    return (uint32_t) (isInput ? inputPortBuses.size() : outputPortBuses.size());
}

bool AudioPortsBridge::getPort (uint32_t index, bool isInput, clap_audio_port_info_t& info) const
{
    const auto& buses = isInput ? inputPortBuses : outputPortBuses;

    if (index >= buses.size())
        return false;

    const auto busIndex = buses[index];
    const auto* bus = processor.getBus (isInput, busIndex);
    const auto set = bus->getCurrentLayout();

    std::memset (&info, 0, sizeof (info));
    // The id is the bus index, not the port index, so a port keeps its id when a configuration
    // change disables another bus.
    info.id = (clap_id) busIndex;
    bus->getName().copyToUTF8 (info.name, sizeof (info.name));
    info.flags = busIndex == 0 ? (uint32_t) CLAP_AUDIO_PORT_IS_MAIN : 0u;
    info.channel_count = (uint32_t) set.size();
    info.port_type = portTypeFor (set);

    // The main input and output may share one buffer when their channel counts match.
    const bool mainsMatch = processor.getChannelCountOfBus (true, 0) == processor.getChannelCountOfBus (false, 0);
    // 0 is the other side's main port, because ids are bus indices and the main bus is always bus
    // 0.
    info.in_place_pair = busIndex == 0 && mainsMatch ? 0u : CLAP_INVALID_ID;
    return true;
}

bool AudioPortsBridge::getConfig (uint32_t index, clap_audio_ports_config_t& config) const
{
    if (index >= configs.size())
        return false;

    const auto& candidate = configs[index];
    // Computes the candidate's layout without applying it, so describing a configuration never
    // changes the processor.
    const auto layout = layoutFor (candidate);
    const auto mainIn = layout.getMainInputChannelSet();
    const auto mainOut = layout.getMainOutputChannelSet();

    std::memset (&config, 0, sizeof (config));
    config.id = candidate.id;
    (mainIn.getDescription() + ", " + candidate.sideChainDescription).copyToUTF8 (config.name, sizeof (config.name));

    for (const auto& set : layout.inputBuses)
        config.input_port_count += set.isDisabled() ? 0u : 1u;

    for (const auto& set : layout.outputBuses)
        config.output_port_count += set.isDisabled() ? 0u : 1u;

    config.has_main_input = ! mainIn.isDisabled();
    config.main_input_channel_count = (uint32_t) mainIn.size();
    config.main_input_port_type = portTypeFor (mainIn);
    config.has_main_output = ! mainOut.isDisabled();
    config.main_output_channel_count = (uint32_t) mainOut.size();
    config.main_output_port_type = portTypeFor (mainOut);
    return true;
}

// Returns false for an unknown id, or when the processor rejects the layout; in both cases the
// port map is left as it was.
bool AudioPortsBridge::selectConfig (clap_id configId)
{
    for (const auto& candidate : configs)
    {
        if (candidate.id == configId)
        {
            if (! processor.setBusesLayout (layoutFor (candidate)))
                return false;

            // Channel counts may have changed, so the port list and workChannels are rebuilt.
            refreshPortMap();
            return true;
        }
    }

    return false;
}

void AudioPortsBridge::prepare (int maxFrames)
{
    maxBlock = juce::jmax (1, maxFrames);
    // Called first because workChannels depends on the current layout, and that layout may have
    // changed since construction.
    refreshPortMap();
    // The buffer always has at least one channel, and its contents are discarded and cleared on
    // resize.
    work.setSize (juce::jmax (1, workChannels), maxBlock, false, true, false);

    for (int channel = 0; channel < workChannels; ++channel)
        channelPointers[(size_t) channel] = work.getWritePointer (channel);
}

void AudioPortsBridge::readInputs (const clap_process_t& process, uint32_t offset, int numSamples) noexcept
{
    // Work channels that no host port fills stay silent instead of holding the previous chunk.
    for (int channel = 0; channel < workChannels; ++channel)
        juce::FloatVectorOperations::clear (channelPointers[(size_t) channel], numSamples);

    for (size_t port = 0; port < inputPortBuses.size(); ++port)
    {
        // The host may give fewer ports than there are enabled buses; hostChannel treats a missing
        // port as having no samples.
        const auto* hostPort = port < process.audio_inputs_count && process.audio_inputs != nullptr
                                   ? &process.audio_inputs[port]
                                   : nullptr;
        const auto bus = inputPortBuses[port];

        for (int channel = 0; channel < processor.getChannelCountOfBus (true, bus); ++channel)
        {
            // JUCE's position of this bus channel in the combined buffer. Channels at or beyond
            // the 32-pointer cap are skipped.
            const auto target = processor.getChannelIndexInProcessBlockBuffer (true, bus, channel);

            if (target < 0 || target >= workChannels)
                continue;

            if (const auto* source = hostChannel (hostPort, channel))
                juce::FloatVectorOperations::copy (channelPointers[(size_t) target], source + offset, numSamples);
        }
    }
}

void AudioPortsBridge::writeOutputs (const clap_process_t& process, uint32_t offset, int numSamples) noexcept
{
    if (process.audio_outputs == nullptr)
        return;

    for (size_t port = 0; port < outputPortBuses.size() && port < process.audio_outputs_count; ++port)
    {
        auto& hostPort = process.audio_outputs[port];
        // Marks no output channel as constant, since every channel written below may vary.
        hostPort.constant_mask = 0;

        if (hostPort.data32 == nullptr)
            continue;

        const auto bus = outputPortBuses[port];
        const auto busChannels = processor.getChannelCountOfBus (false, bus);

        // Loops over the host's channels rather than the bus's; any host channel beyond the bus's
        // count gets source −1 and is cleared.
        for (uint32_t channel = 0; channel < hostPort.channel_count; ++channel)
        {
            auto* destination = hostPort.data32[channel];

            if (destination == nullptr)
                continue;

            const auto source = (int) channel < busChannels
                                    ? processor.getChannelIndexInProcessBlockBuffer (false, bus, (int) channel)
                                    : -1;

            if (source >= 0 && source < workChannels)
                juce::FloatVectorOperations::copy (destination + offset, channelPointers[(size_t) source], numSamples);
            else
                juce::FloatVectorOperations::clear (destination + offset, numSamples);
        }
    }
}

void AudioPortsBridge::process (const clap_process_t& process, juce::MidiBuffer& midi, bool bypassSilently) noexcept
{
    // Until prepare has run, the host's outputs are left untouched.
    if (maxBlock == 0 || workChannels == 0)
        return;

    // The host's buffers are copied in and out, so in-place, out-of-place and partly shared
    // buffers all behave alike, and the read-only inputs are never written.
    for (uint32_t offset = 0; offset < process.frames_count;)
    {
        // With 600 frames and maxBlock 256, the chunks are 256, 256 and 88 samples, at offsets 0,
        // 256 and 512.
        const auto numSamples = (int) juce::jmin ((uint32_t) maxBlock, process.frames_count - offset);

        readInputs (process, offset, numSamples);

        if (bypassSilently)
        {
            // The inputs were still read, but the work channels are zeroed, so writeOutputs writes
            // silence.
            for (int channel = 0; channel < workChannels; ++channel)
                juce::FloatVectorOperations::clear (channelPointers[(size_t) channel], numSamples);
        }
        else
        {
            // Wraps the existing channel pointers; no samples are copied.
            juce::AudioBuffer<float> block (channelPointers.data(), workChannels, numSamples);
            // Each chunk's processBlock starts with an empty MIDI buffer, so nothing the caller
            // left in midi, or an earlier chunk produced, carries over.
            midi.clear();
            processor.processBlock (block, midi);
        }

        writeOutputs (process, offset, numSamples);
        offset += (uint32_t) numSamples;
    }
}
} // namespace ClapWrapper
