/*
 * Backs CLAP's input and output event list structs with vectors of raw event bytes. Each C
 * callback recovers its object from ctx, so an object must stay at the address its constructor
 * stored. Input events are copied in as they are added and handed out by index. Output events are
 * copied in as the plug-in pushes them and decoded later into values and gestures.
 * playingTransport builds a 4/4 transport that is playing at a given tempo and beat.
 */
#include "EventLists.h"

#include <cmath>

namespace ClapTestHost
{
InputEvents::InputEvents()
{
    // ctx holds this, so a copied or moved InputEvents still has a list that points at the source
    // object.
    clapList.ctx = this;
    clapList.size = size;
    clapList.get = get;
}

void InputEvents::addParameterValue (clap_id id, double value, uint32_t time, uint16_t spaceId, void* cookie)
{
    clap_event_param_value_t event {};
    // Header fields in order: size, time, space id, type, and flags set to 0.
    event.header = { sizeof (event), time, spaceId, CLAP_EVENT_PARAM_VALUE, 0 };
    event.param_id = id;
    event.cookie = cookie;
    // By CLAP convention, -1 in note id, port, channel and key means the value applies to every
    // note rather than to one.
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    add (event);
}

void InputEvents::addTransport (const clap_event_transport_t& transport) { add (transport); }

uint32_t InputEvents::size (const clap_input_events_t* list)
{
    return (uint32_t) static_cast<const InputEvents*> (list->ctx)->events.size();
}

const clap_event_header_t* InputEvents::get (const clap_input_events_t* list, uint32_t index)
{
    const auto& events = static_cast<const InputEvents*> (list->ctx)->events;
    // An index out of range gives null instead of reading past the vector.
    return index < events.size() ? reinterpret_cast<const clap_event_header_t*> (events[index].data()) : nullptr;
}

OutputEvents::OutputEvents (bool isFull)
    : full (isFull)
{
    clapList.ctx = this;
    clapList.try_push = tryPush;
}

bool OutputEvents::tryPush (const clap_output_events_t* list, const clap_event_header_t* event)
{
    auto& self = *static_cast<OutputEvents*> (list->ctx);

    // A full list, a null event, or one smaller than a header is refused with false, so the
    // plug-in learns the event was not taken.
    if (self.full || event == nullptr || event->size < sizeof (clap_event_header_t))
        return false;

    auto& events = self.events;
    const auto* bytes = reinterpret_cast<const unsigned char*> (event);
    // Copies the event->size bytes the plug-in declared, so event types larger than a header
    // survive whole.
    events.emplace_back (bytes, bytes + event->size);
    return true;
}

std::vector<OutputEvents::ParameterEvent> OutputEvents::parameterEvents() const
{
    std::vector<ParameterEvent> result;

    for (const auto& bytes : events)
    {
        const auto* header = reinterpret_cast<const clap_event_header_t*> (bytes.data());

        // Events outside the core space are kept but skipped when decoding.
        if (header->space_id != CLAP_CORE_EVENT_SPACE_ID)
            continue;

        // The size check keeps the cast from reading beyond the stored bytes.
        if (header->type == CLAP_EVENT_PARAM_VALUE && header->size >= sizeof (clap_event_param_value_t))
        {
            const auto* event = reinterpret_cast<const clap_event_param_value_t*> (header);
            result.push_back ({ header->type, event->param_id, event->value });
        }
        else if ((header->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || header->type == CLAP_EVENT_PARAM_GESTURE_END)
                 && header->size >= sizeof (clap_event_param_gesture_t))
        {
            const auto* event = reinterpret_cast<const clap_event_param_gesture_t*> (header);
            result.push_back ({ header->type, event->param_id, 0.0 });
        }
    }

    return result;
}

clap_event_transport_t playingTransport (double tempo, double beatsPosition)
{
    clap_event_transport_t transport {};
    transport.header = { sizeof (transport), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
    transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE | CLAP_TRANSPORT_HAS_SECONDS_TIMELINE
                      | CLAP_TRANSPORT_HAS_TIME_SIGNATURE | CLAP_TRANSPORT_IS_PLAYING;
    transport.tempo = tempo;
    // Positions are fixed point, scaled by the CLAP factors and rounded.
    transport.song_pos_beats = (clap_beattime) std::llround (beatsPosition * (double) CLAP_BEATTIME_FACTOR);
    // Example: beatsPosition 6 at tempo 120 gives 3 seconds, bar_start at beat 4, and bar_number
    // 1.
    transport.song_pos_seconds = (clap_sectime) std::llround (beatsPosition * 60.0 / tempo * (double) CLAP_SECTIME_FACTOR);
    transport.bar_start = (clap_beattime) std::llround (std::floor (beatsPosition / 4.0) * 4.0 * (double) CLAP_BEATTIME_FACTOR);
    transport.bar_number = (int32_t) std::floor (beatsPosition / 4.0);
    transport.tsig_num = 4;
    transport.tsig_denom = 4;
    return transport;
}
} // namespace ClapTestHost
