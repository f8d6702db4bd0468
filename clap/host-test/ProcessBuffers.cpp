/*
 * Holds test-host audio buffers for every port the plug-in declares. The constructor allocates
 * float channels for each port; an output with a matching in-place partner reuses that input's
 * channel pointers instead. Each port's pointer list is then wrapped in a clap_audio_buffer_t.
 * block builds a clap_process_t that points at these buffers without copying them, so it is usable
 * only while this object lives. Inputs are filled with noise before a block and outputs are
 * inspected after it; where ports are shared, writing one side writes the other.
 */
#include "ProcessBuffers.h"

#include <cmath>

namespace ClapTestHost
{
ProcessBuffers::ProcessBuffers (const HostedPlugin& plugin, uint32_t maxFrames, bool inPlace)
    : capacity (maxFrames)
{
    const auto inputInfos = plugin.ports (true);
    const auto outputInfos = plugin.ports (false);

    // Each call adds one port's channels to storage, each holding maxFrames zeroed floats, and
    // returns pointers to their data.
    const auto allocate = [&] (const clap_audio_port_info_t& info)
    {
        storage.emplace_back (info.channel_count, std::vector<float> (maxFrames, 0.0f));
        std::vector<float*> pointers;

        for (auto& channel : storage.back())
            pointers.push_back (channel.data());

        return pointers;
    };

    // One storage entry per port at most is reserved up front, so storage does not grow while
    // pointers are being handed out.
    storage.reserve (inputInfos.size() + outputInfos.size());

    for (const auto& info : inputInfos)
        inputPointers.push_back (allocate (info));

    for (const auto& info : outputInfos)
    {
        std::vector<float*> pointers;

        // An output shares an input's channels only when in-place buffers are asked for, the ids
        // pair up and the channel counts match. For example, a stereo output whose in_place_pair
        // names a stereo input gets that input's two pointers, while a mono input would not match.
        if (inPlace && info.in_place_pair != CLAP_INVALID_ID)
        {
            for (size_t i = 0; i < inputInfos.size(); ++i)
                if (inputInfos[i].id == info.in_place_pair && inputInfos[i].channel_count == info.channel_count)
                    pointers = inputPointers[i];
        }

        // When no partner matched, the output gets its own storage.
        outputPointers.push_back (pointers.empty() ? allocate (info) : pointers);
    }

    // These are built only after every pointer list is complete. Each buffer takes its list's
    // data() as the 32-bit channel array, with no 64-bit data, zero latency and an empty constant
    // mask.
    for (auto& pointers : inputPointers)
        inputs.push_back ({ pointers.data(), nullptr, (uint32_t) pointers.size(), 0, 0 });

    for (auto& pointers : outputPointers)
        outputs.push_back ({ pointers.data(), nullptr, (uint32_t) pointers.size(), 0, 0 });
}

void ProcessBuffers::fillInputsWithNoise (std::mt19937& random, uint32_t frames, float level)
{
    // Samples are uniform in [-level, level]; callers keep frames within the capacity given at
    // construction.
    std::uniform_real_distribution<float> noise (-level, level);

    for (auto& port : inputPointers)
        for (auto* channel : port)
            for (uint32_t i = 0; i < frames; ++i)
                channel[i] = noise (random);
}

void ProcessBuffers::fillOutputsWith (float value)
{
    // The whole capacity is filled, not one block's length, so any sample a later block leaves
    // unwritten keeps this value.
    for (auto& port : outputPointers)
        for (auto* channel : port)
            std::fill (channel, channel + capacity, value);
}

clap_process_t ProcessBuffers::block (uint32_t frames,
                                      int64_t steadyTime,
                                      const clap_event_transport_t* transport,
                                      const InputEvents& in,
                                      OutputEvents& out)
{
    // The struct is zeroed first, so any field not set below stays empty.
    clap_process_t process {};
    process.steady_time = steadyTime;
    process.frames_count = frames;
    process.transport = transport;
    process.audio_inputs = inputs.data();
    process.audio_outputs = outputs.data();
    process.audio_inputs_count = (uint32_t) inputs.size();
    process.audio_outputs_count = (uint32_t) outputs.size();
    process.in_events = in.list();
    process.out_events = out.list();
    return process;
}

ProcessBuffers::Findings ProcessBuffers::inspectOutputs (uint32_t frames) const
{
    Findings findings;

    for (const auto& port : outputPointers)
    {
        for (const auto* channel : port)
        {
            for (uint32_t i = 0; i < frames; ++i)
            {
                const auto sample = channel[i];

                // NaN, infinite and subnormal samples are only counted; the peak is the largest
                // magnitude among the remaining samples, zeros included.
                switch (std::fpclassify (sample))
                {
                    case FP_NAN:
                        ++findings.nans;
                        break;
                    case FP_INFINITE:
                        ++findings.infinities;
                        break;
                    case FP_SUBNORMAL:
                        ++findings.denormals;
                        break;
                    default:
                        findings.peak = std::max (findings.peak, std::abs (sample));
                        break;
                }
            }
        }
    }

    return findings;
}
} // namespace ClapTestHost
