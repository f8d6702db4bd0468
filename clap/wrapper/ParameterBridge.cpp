/*
 * Maps each JUCE parameter of the processor to a CLAP parameter and converts in both directions.
 * The constructor builds one Entry per parameter in processor order, so a CLAP info index equals
 * the JUCE parameter index, and a sorted (identifier, index) table serves lookups. The host speaks
 * in plain values within each parameter's range, and toPlain and toNormalised convert those to and
 * from JUCE's 0..1 values. The processor's own changes pass through a one-reader FIFO, locked on
 * the write side, which writeOutputEvents drains into the host's output queue.
 */
#include "clap/wrapper/ParameterBridge.h"

#include "engine/NumberText.h"
#include "engine/StoredXml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ClapWrapper
{
namespace
{
    // Kept per thread, so a host change applied on one thread does not silence changes reported at
    // the same time from another.
    thread_local bool applyingHostChange = false;

    void copyText (const juce::String& text, char* destination, size_t capacity)
    {
        if (destination == nullptr || capacity == 0)
            return;

        text.copyToUTF8 (destination, capacity);
    }

    // A parameter with no ID string falls back to its index as text, so its identifier then
    // depends on its position in the processor's list.
    juce::String parameterIdOf (const juce::AudioProcessorParameter& parameter)
    {
        if (auto* withId = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter))
            return withId->getParameterID();

        return juce::String (parameter.getParameterIndex());
    }

    bool hasIntegerRange (const juce::RangedAudioParameter& ranged)
    {
        const auto& range = ranged.getNormalisableRange();
        // For example, a range of 0..12 counts as whole and 0..12.5 does not.
        return range.start == std::floor (range.start) && range.end == std::floor (range.end);
    }

    // Stepped values are whole numbers to a CLAP host, so only discrete parameters whose plain
    // range is whole qualify.
    bool isStepped (const juce::AudioProcessorParameter& parameter, const juce::RangedAudioParameter* ranged)
    {
        if (! parameter.isDiscrete() && ! parameter.isBoolean())
            return false;

        // Without a range, plain values equal normalised ones, so only a two-step parameter (0 or
        // 1) has whole values.
        return ranged == nullptr ? parameter.getNumSteps() == 2 : hasIntegerRange (*ranged);
    }

    // A plain decimal number as a person types it: an optional sign, digits with at most one
    // decimal point, an optional exponent. Words such as "nan" or "inf" and anything around the
    // number are not one.
} // namespace

// The outer value is saved so that nested scopes restore it instead of clearing the flag.
ParameterBridge::ScopedHostChange::ScopedHostChange() noexcept
    : previous (applyingHostChange)
{
    applyingHostChange = true;
}

ParameterBridge::ScopedHostChange::~ScopedHostChange() { applyingHostChange = previous; }

bool ParameterBridge::isApplyingHostChange() noexcept { return applyingHostChange; }

clap_id ParameterBridge::idForParameterId (const juce::String& parameterId) noexcept
{
    // The mask keeps the result below 2^31, so it can never equal CLAP_INVALID_ID.
    return (clap_id) parameterId.hashCode() & 0x7fffffffu;
}

ParameterBridge::ParameterBridge (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        Entry entry;
        entry.parameter = parameter;
        // Null when the parameter has no NormalisableRange; every conversion then treats plain and
        // normalised values as the same.
        entry.ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        entry.id = idForParameterId (parameterIdOf (*parameter));
        entry.stepped = isStepped (*parameter, entry.ranged);
        entries.push_back (entry);
    }

    // Entries are only added in this constructor, so the indices stored here and the entry
    // addresses given to the host stay valid for the bridge's lifetime.
    entriesById.reserve (entries.size());

    for (size_t i = 0; i < entries.size(); ++i)
        entriesById.emplace_back (entries[i].id, i);

    // Pairs sort by identifier first, which the lower_bound in findById relies on.
    std::sort (entriesById.begin(), entriesById.end());
}

const ParameterBridge::Entry* ParameterBridge::findById (clap_id id) const noexcept
{
    const auto found = std::lower_bound (entriesById.begin(),
                                         entriesById.end(),
                                         id,
                                         [] (const auto& item, clap_id wanted)
                                         { return item.first < wanted; });

    return found != entriesById.end() && found->first == id ? &entries[found->second] : nullptr;
}

const ParameterBridge::Entry* ParameterBridge::findByCookie (const void* cookie, clap_id id) const noexcept
{
    // A cookie is only trusted when it is the address of an entry this bridge handed out, for the
    // same identifier. Anything else a host sends (an address inside an entry, or outside the
    // table) is checked on integers, never read through, and the identifier decides.
    if (cookie != nullptr)
    {
        const auto first = reinterpret_cast<std::uintptr_t> (entries.data());
        const auto address = reinterpret_cast<std::uintptr_t> (cookie);

        // The address must lie a whole number of entries past the table's start; an address below
        // the start or between two entries falls through to the identifier.
        if (address >= first && (address - first) % sizeof (Entry) == 0)
        {
            const auto index = (address - first) / sizeof (Entry);

            // An index past the end, or a slot holding another identifier, also falls back.
            if (index < entries.size() && entries[index].id == id)
                return &entries[index];
        }
    }

    return findById (id);
}

double ParameterBridge::toPlain (const Entry& entry, float normalised) noexcept
{
    if (entry.ranged != nullptr)
        return (double) entry.ranged->convertFrom0to1 (normalised);

    return (double) normalised;
}

float ParameterBridge::toNormalised (const Entry& entry, double finitePlain) noexcept
{
    // A host converts a stepped value to a whole number with a cast, so 1.7 is step 1.
    const auto plain = entry.stepped ? std::trunc (finitePlain) : finitePlain;

    if (entry.ranged != nullptr)
    {
        const auto& range = entry.ranged->getNormalisableRange();
        // The plain value is clamped before conversion, so 150 on a 0..100 range becomes 100,
        // which is normalised 1.
        return entry.ranged->convertTo0to1 (juce::jlimit (range.start, range.end, (float) plain));
    }

    return juce::jlimit (0.0f, 1.0f, (float) plain);
}

juce::String ParameterBridge::displayLabel (const Entry& entry)
{
    // Trimmed, so a label made only of spaces counts as none and is neither appended nor stripped.
    return entry.parameter->getLabel().trim();
}

bool ParameterBridge::getInfo (uint32_t index, clap_param_info_t& info) const
{
    if (index >= entries.size())
        return false;

    const auto& entry = entries[index];
    auto& parameter = *entry.parameter;

    // Zeroing leaves the flags, the module text and all unused fields empty before the chosen
    // fields are set.
    std::memset (&info, 0, sizeof (info));
    info.id = entry.id;
    // This entry's address serves as the cookie, which findByCookie accepts back from the host.
    info.cookie = const_cast<Entry*> (&entry);

    if (parameter.isAutomatable())
        info.flags |= CLAP_PARAM_IS_AUTOMATABLE;

    if (entry.stepped)
        info.flags |= CLAP_PARAM_IS_STEPPED;

    // copyText still cuts the name at the field's byte size.
    copyText (parameter.getName (CLAP_NAME_SIZE - 1), info.name, sizeof (info.name));
    copyText ({}, info.module, sizeof (info.module));

    if (entry.ranged != nullptr)
    {
        const auto& range = entry.ranged->getNormalisableRange();
        info.min_value = range.start;
        info.max_value = range.end;
    }
    else
    {
        info.min_value = 0.0;
        info.max_value = 1.0;
    }

    // The default is reported in plain units, like min and max.
    info.default_value = toPlain (entry, parameter.getDefaultValue());
    return true;
}

bool ParameterBridge::getValue (clap_id id, double& value) const
{
    if (const auto* entry = findById (id))
    {
        value = toPlain (*entry, entry->parameter->getValue());
        return true;
    }

    return false;
}

bool ParameterBridge::valueToText (clap_id id, double value, char* display, uint32_t size) const
{
    const auto* entry = findById (id);

    if (entry == nullptr || display == nullptr || size == 0 || ! std::isfinite (value))
        return false;

    // The host's plain value is clamped and truncated to a step before JUCE formats it.
    auto text = entry->parameter->getText (toNormalised (*entry, value), 1024);
    const auto label = displayLabel (*entry);

    if (label.isNotEmpty())
        text << " " << label;

    copyText (text, display, size);
    return true;
}

bool ParameterBridge::textToValue (clap_id id, const char* display, double& value) const
{
    const auto* entry = findById (id);

    // JUCE's strings write past their buffer when made from bytes that are not UTF-8.
    if (entry == nullptr || display == nullptr || ! StoredXml::isValidUtf8 (display, std::strlen (display)))
        return false;

    const auto result = plainValueForText (*entry, juce::String::fromUTF8 (display).trim());

    if (! result.has_value() || ! std::isfinite (*result))
        return false;

    value = *result;
    return true;
}

std::optional<double> ParameterBridge::plainValueForText (const Entry& entry, const juce::String& text)
{
    auto& parameter = *entry.parameter;

    if (parameter.isDiscrete())
    {
        // A choice must name one of the parameter's own texts.
        const auto valueStrings = parameter.getAllValueStrings();

        if (! valueStrings.isEmpty())
        {
            // The second argument ignores case, so "on" matches "On"; the parameter's own spelling
            // is then passed to getValueForText. A discrete parameter with no texts falls through
            // to the number parsing below.
            const auto index = valueStrings.indexOf (text, true);

            if (index < 0)
                return std::nullopt;

            return toPlain (entry, parameter.getValueForText (valueStrings[index]));
        }
    }

    // A number, with or without the unit the parameter shows.
    auto number = text;
    const auto label = displayLabel (entry);

    // A trailing unit in any case is removed; with the label dB, "-6 dB" leaves "-6".
    if (label.isNotEmpty() && number.endsWithIgnoreCase (label))
        number = number.dropLastCharacters (label.length()).trim();

    const auto plain = NumberText::finiteNumber (number.toStdString());

    if (! plain.has_value())
        return std::nullopt;

    // Beyond the range means its nearest end, and the value lands on a legal step.
    return toPlain (entry, toNormalised (entry, *plain));
}

void ParameterBridge::applyHostEvent (const clap_event_header_t& event)
{
    // Only core parameter-value events of at least full size pass, so the cast below stays within
    // the event.
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID || event.type != CLAP_EVENT_PARAM_VALUE
        || event.size < sizeof (clap_event_param_value_t))
        return;

    const auto& change = reinterpret_cast<const clap_event_param_value_t&> (event);
    // The lookup falls back to the identifier, so a host that sends no cookie still reaches the
    // parameter.
    const auto* entry = findByCookie (change.cookie, change.param_id);

    if (entry == nullptr || ! std::isfinite (change.value))
        return;

    const auto normalised = toNormalised (*entry, change.value);

    // Skipping an unchanged value spares the processor and its listeners a call.
    if (normalised == entry->parameter->getValue())
        return;

    // While this scope lives, the listener callbacks triggered by setValueNotifyingHost see the
    // flag and queue nothing back to the host.
    const ScopedHostChange hostChange;
    entry->parameter->setValueNotifyingHost (normalised);
}

void ParameterBridge::queueValueChange (int parameterIndex, float normalisedValue)
{
    enqueue ({ CLAP_EVENT_PARAM_VALUE, parameterIndex, normalisedValue });
}

void ParameterBridge::queueGesture (int parameterIndex, bool isStarting)
{
    enqueue ({ (uint16_t) (isStarting ? CLAP_EVENT_PARAM_GESTURE_BEGIN : CLAP_EVENT_PARAM_GESTURE_END), parameterIndex, 0.0f });
}

void ParameterBridge::enqueue (const QueuedEvent& event)
{
    // Indices outside the table are dropped here, so writeOutputEvents can index entries without
    // checking.
    if (event.parameterIndex < 0 || (size_t) event.parameterIndex >= entries.size())
        return;

    // Several threads may report changes; the host collects them on one thread at a time.
    const juce::SpinLock::ScopedLockType lock (producerLock);
    const auto scope = fifo.write (1);

    // A full FIFO gives an empty scope; the change is then lost, and only the overflow flag
    // records it.
    if (scope.blockSize1 + scope.blockSize2 == 0)
    {
        overflowed = true;
        return;
    }

    // With a one-slot write, exactly one block is non-empty. The write is committed when scope is
    // destroyed, before the lock is released.
    queue[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)] = event;
}

void ParameterBridge::writeOutputEvents (const clap_output_events_t* out)
{
    // The count is taken once; events written after this point wait for the next call.
    const auto pending = fifo.getNumReady();

    if (pending == 0)
        return;

    // The read commits when scope is destroyed, so the counted events are consumed even on the
    // early return below.
    const auto scope = fifo.read (pending);

    // Without a queue to take them, the changes are lost to the host, which must then rescan.
    if (out == nullptr || out->try_push == nullptr)
    {
        overflowed = true;
        return;
    }

    // Events carry plain units and the entry's address as cookie, matching what getInfo gave the
    // host. The -1 fields tie a value change to no note, port, channel or key.
    const auto send = [this, out] (const QueuedEvent& queued)
    {
        const auto& entry = entries[(size_t) queued.parameterIndex];

        if (queued.type == CLAP_EVENT_PARAM_VALUE)
        {
            clap_event_param_value_t event {};
            event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
            event.param_id = entry.id;
            event.cookie = const_cast<Entry*> (&entry);
            event.note_id = -1;
            event.port_index = -1;
            event.channel = -1;
            event.key = -1;
            event.value = toPlain (entry, queued.normalisedValue);

            // A refused push is not retried; the flag makes the main thread ask the host to rescan
            // values.
            if (! out->try_push (out, &event.header))
                overflowed = true;
        }
        else
        {
            clap_event_param_gesture_t event {};
            event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, queued.type, 0 };
            event.param_id = entry.id;

            if (! out->try_push (out, &event.header))
                overflowed = true;
        }
    };

    // forEach visits both parts of a wrapped range in order, so the host receives events in the
    // order they were queued.
    scope.forEach ([&] (int index)
                   { send (queue[(size_t) index]); });
}
} // namespace ClapWrapper
