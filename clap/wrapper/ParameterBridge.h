#pragma once

#include "clap/wrapper/ClapApi.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <optional>
#include <vector>

namespace ClapWrapper
{
// Presents the processor's parameters to a CLAP host: stable identifiers, plain values,
// texts, the host's value events, and the processor's own changes and gestures as output
// events.
class ParameterBridge
{
public:
    explicit ParameterBridge (juce::AudioProcessor& processor);

    // The identifier a parameter keeps in every session: a hash of its ID string with the
    // top bit cleared, the same number JUCE's VST3 wrapper gives it.
    static clap_id idForParameterId (const juce::String& parameterId) noexcept;

    uint32_t count() const noexcept { return (uint32_t) entries.size(); }
    bool getInfo (uint32_t index, clap_param_info_t& info) const;
    bool getValue (clap_id id, double& value) const;
    bool valueToText (clap_id id, double value, char* display, uint32_t size) const;
    bool textToValue (clap_id id, const char* display, double& value) const;

    // Applies one host event; events of other namespaces and types are ignored.
    void applyHostEvent (const clap_event_header_t& event);

    // Called from the processor's listener for changes the processor or its editor made.
    // Changes the host itself delivered are not echoed back (see ScopedHostChange).
    void queueValueChange (int parameterIndex, float normalisedValue);
    void queueGesture (int parameterIndex, bool isStarting);

    // Sends the queued changes to the host; called from process or flush, never both at once.
    void writeOutputEvents (const clap_output_events_t* out);

    // True once changes were dropped because the host did not collect them in time, gave no
    // queue for them or refused them: the host must then rescan every value.
    bool takeOverflow() noexcept { return overflowed.exchange (false); }
    bool hasOverflow() const noexcept { return overflowed.load(); }

    // Marks the calling thread as applying the host's own changes while it exists.
    struct ScopedHostChange
    {
        ScopedHostChange() noexcept;
        ~ScopedHostChange();
        ScopedHostChange (const ScopedHostChange&) = delete;
        ScopedHostChange& operator= (const ScopedHostChange&) = delete;

    private:
        bool previous;
    };

    static bool isApplyingHostChange() noexcept;

private:
    struct Entry
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        juce::RangedAudioParameter* ranged = nullptr;
        clap_id id = CLAP_INVALID_ID;
        bool stepped = false;
    };

    struct QueuedEvent
    {
        uint16_t type = 0;
        int parameterIndex = 0;
        float normalisedValue = 0.0f;
    };

    const Entry* findById (clap_id id) const noexcept;
    const Entry* findByCookie (const void* cookie, clap_id id) const noexcept;
    void enqueue (const QueuedEvent& event);

    static double toPlain (const Entry& entry, float normalised) noexcept;
    static float toNormalised (const Entry& entry, double finitePlain) noexcept;
    static juce::String displayLabel (const Entry& entry);
    static std::optional<double> plainValueForText (const Entry& entry, const juce::String& text);

    std::vector<Entry> entries;
    std::vector<std::pair<clap_id, size_t>> entriesById;

    static constexpr int queueCapacity = 4096;
    std::array<QueuedEvent, queueCapacity> queue;
    juce::AbstractFifo fifo { queueCapacity };
    juce::SpinLock producerLock;
    std::atomic<bool> overflowed { false };
};
} // namespace ClapWrapper
