#pragma once

#include "clap/wrapper/ClapApi.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

namespace ClapWrapper
{
// Presents the processor's enabled buses as CLAP audio ports, offers the side-chain layouts
// the processor accepts as port configurations, and carries the host's port buffers into and
// out of one processBlock buffer in JUCE's channel order.
class AudioPortsBridge
{
public:
    explicit AudioPortsBridge (juce::AudioProcessor& processor);

    uint32_t portCount (bool isInput) const noexcept;
    bool getPort (uint32_t index, bool isInput, clap_audio_port_info_t& info) const;

    uint32_t configCount() const noexcept { return (uint32_t) configs.size(); }
    bool getConfig (uint32_t index, clap_audio_ports_config_t& config) const;

    // [main-thread & !active]
    bool selectConfig (clap_id configId);

    // [main-thread & !active] Sizes the work buffer for blocks of up to maxFrames samples.
    void prepare (int maxFrames);

    // [audio-thread] Runs the processor over the host's buffers (in blocks of at most the
    // prepared size); when bypassSilently is set the outputs are cleared instead.
    void process (const clap_process_t& process, juce::MidiBuffer& midi, bool bypassSilently) noexcept;

private:
    struct Config
    {
        clap_id id;
        const char* sideChainDescription;
        juce::AudioChannelSet sideChain;
    };

    void refreshPortMap();
    juce::AudioProcessor::BusesLayout layoutFor (const Config& config) const;

    void readInputs (const clap_process_t& process, uint32_t offset, int numSamples) noexcept;
    void writeOutputs (const clap_process_t& process, uint32_t offset, int numSamples) noexcept;

    juce::AudioProcessor& processor;
    std::vector<int> inputPortBuses, outputPortBuses;
    std::vector<Config> configs;

    juce::AudioBuffer<float> work;
    std::array<float*, 32> channelPointers {};
    int workChannels = 0;
    int maxBlock = 0;
};
} // namespace ClapWrapper
