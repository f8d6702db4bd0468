/*
 * Turns the host's per-block CLAP transport into a JUCE play-head position. setTransport keeps a
 * copy of the transport event, or notes that none came, and getPosition builds a PositionInfo from
 * that copy, setting only the fields whose flag the host raised.
 */
#include "clap/wrapper/HostPlayHead.h"

namespace ClapWrapper
{
namespace
{
    // CLAP positions are fixed-point integers, so dividing by the factor gives beats or seconds.
    double beatsOf (clap_beattime time) noexcept { return (double) time / (double) CLAP_BEATTIME_FACTOR; }
    double secondsOf (clap_sectime time) noexcept { return (double) time / (double) CLAP_SECTIME_FACTOR; }
} // namespace

void HostPlayHead::setTransport (const clap_event_transport_t* transport) noexcept
{
    hasTransport = transport != nullptr;

    if (hasTransport)
        current = *transport;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    // With no transport the processor gets an empty optional rather than a zeroed position.
    if (! hasTransport)
        return {};

    const auto flags = current.flags;
    PositionInfo info;

    if ((flags & CLAP_TRANSPORT_HAS_TEMPO) != 0)
        info.setBpm (current.tempo);

    if ((flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE) != 0)
        info.setTimeSignature (TimeSignature { (int) current.tsig_num, (int) current.tsig_denom });

    if ((flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE) != 0)
    {
        info.setPpqPosition (beatsOf (current.song_pos_beats));
        info.setPpqPositionOfLastBarStart (beatsOf (current.bar_start));
        info.setBarCount ((int64_t) current.bar_number);

        if ((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0)
            info.setLoopPoints (LoopPoints { beatsOf (current.loop_start_beats), beatsOf (current.loop_end_beats) });
    }

    if ((flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE) != 0)
    {
        const auto seconds = secondsOf (current.song_pos_seconds);
        info.setTimeInSeconds (seconds);

        // Samples are derived only once a positive rate has been set; for example, 1.5 s at 48000
        // Hz rounds to sample 72000.
        if (sampleRate > 0.0)
            info.setTimeInSamples ((int64_t) std::llround (seconds * sampleRate));
    }

    info.setIsPlaying ((flags & CLAP_TRANSPORT_IS_PLAYING) != 0);
    info.setIsRecording ((flags & CLAP_TRANSPORT_IS_RECORDING) != 0);
    info.setIsLooping ((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0);
    return info;
}
} // namespace ClapWrapper
