#pragma once

#include "EventLists.h"
#include "HostedPlugin.h"

#include <random>
#include <vector>

namespace ClapTestHost
{
// Audio buffers for every port the plug-in declares, either separate or, where a port names
// an in-place partner, shared between the partners as hosts do to save copies.
class ProcessBuffers
{
public:
    ProcessBuffers (const HostedPlugin& plugin, uint32_t maxFrames, bool inPlace);

    void fillInputsWithNoise (std::mt19937& random, uint32_t frames, float level);
    void fillOutputsWith (float value);

    clap_process_t block (uint32_t frames,
                          int64_t steadyTime,
                          const clap_event_transport_t* transport,
                          const InputEvents& in,
                          OutputEvents& out);

    struct Findings
    {
        size_t nans = 0;
        size_t infinities = 0;
        size_t denormals = 0;
        float peak = 0.0f;
        bool clean() const noexcept { return nans == 0 && infinities == 0 && denormals == 0; }
    };

    Findings inspectOutputs (uint32_t frames) const;

    float* inputChannel (size_t port, size_t channel) { return inputPointers[port][channel]; }
    const float* outputChannel (size_t port, size_t channel) const { return outputPointers[port][channel]; }
    size_t inputPortCount() const noexcept { return inputs.size(); }
    size_t outputPortCount() const noexcept { return outputs.size(); }

private:
    std::vector<std::vector<std::vector<float>>> storage;
    std::vector<std::vector<float*>> inputPointers, outputPointers;
    std::vector<clap_audio_buffer_t> inputs, outputs;
    uint32_t capacity = 0;
};
} // namespace ClapTestHost
