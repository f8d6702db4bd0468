#pragma once

#include "clap/wrapper/ClapApi.h"

#include <cstring>
#include <vector>

namespace ClapTestHost
{
// Events the host hands the plug-in, kept in the order added (the tests add them sorted by time).
class InputEvents
{
public:
    InputEvents();

    void addParameterValue (clap_id id, double value, uint32_t time = 0, uint16_t spaceId = CLAP_CORE_EVENT_SPACE_ID, void* cookie = nullptr);
    void addTransport (const clap_event_transport_t& transport);
    void clear() { events.clear(); }

    const clap_input_events_t* list() const noexcept { return &clapList; }

private:
    template <typename Event>
    void add (const Event& event)
    {
        std::vector<unsigned char> bytes (sizeof (Event));
        std::memcpy (bytes.data(), &event, sizeof (Event));
        events.push_back (std::move (bytes));
    }

    static uint32_t size (const clap_input_events_t*);
    static const clap_event_header_t* get (const clap_input_events_t*, uint32_t index);

    std::vector<std::vector<unsigned char>> events;
    clap_input_events_t clapList {};
};

// Collects what the plug-in sends back; a full queue refuses every event.
class OutputEvents
{
public:
    explicit OutputEvents (bool full = false);

    const clap_output_events_t* list() const noexcept { return &clapList; }

    struct ParameterEvent
    {
        uint16_t type;
        clap_id id;
        double value; // for value events
    };

    std::vector<ParameterEvent> parameterEvents() const;
    size_t size() const noexcept { return events.size(); }
    void clear() { events.clear(); }

private:
    static bool tryPush (const clap_output_events_t*, const clap_event_header_t*);

    std::vector<std::vector<unsigned char>> events;
    bool full;
    clap_output_events_t clapList {};
};

// A transport as a sequencer playing at a tempo sends it.
clap_event_transport_t playingTransport (double tempo, double beatsPosition);
} // namespace ClapTestHost
