/*
 * Turns the parameter tree's atomic values into one plain snapshot per block. fromParameterTable
 * looks up each continuous default, and the synced rate's default index, by ID once. read then
 * loads every value through one of two helpers: finiteOr swaps a non-finite number for that
 * default, and choiceIndex turns a choice into a bounded integer. Every pointer in the
 * CachedParameters must be set, since both helpers dereference it.
 */
#include "engine/BlockParameters.h"

#include "engine/ParameterTable.h"

#include <cmath>
#include <cstring>

namespace
{
float finiteOr (const std::atomic<float>* source, float fallback) noexcept
{
    const auto value = source->load (std::memory_order_relaxed);
    return std::isfinite (value) ? value : fallback;
}

// Truncates toward zero, within the list of choices; a damaged value gives the first choice.
int choiceIndex (const std::atomic<float>* source, int lastIndex, int fallback = 0) noexcept
{
    const auto value = source->load (std::memory_order_relaxed);

    if (! std::isfinite (value))
        return fallback;

    // Negative values such as -0.3 land on 0. With lastIndex 5, 2.7 gives 2 and 7.0 gives 5.
    if (value <= 0.0f)
        return 0;

    return value >= (float) lastIndex ? lastIndex : (int) value;
}
} // namespace

ParameterDefaults ParameterDefaults::fromParameterTable() noexcept
{
    const auto defaultOf = [] (const char* id) -> const ParameterSpec&
    {
        for (const auto& spec : ParameterTable::kParameters)
            if (std::strcmp (spec.id, id) == 0)
                return spec;

        // An ID absent from the table falls back to the first row, so its default silently becomes
        // the cutoff's.
        return ParameterTable::kParameters.front();
    };

    ParameterDefaults d;
    d.cutoff = defaultOf (ParamIds::cutoff).defaultValue;
    d.resonance = defaultOf (ParamIds::resonance).defaultValue;
    d.mix = defaultOf (ParamIds::mix).defaultValue;
    d.drive = defaultOf (ParamIds::drive).defaultValue;
    d.output = defaultOf (ParamIds::output).defaultValue;
    d.nonlinearity = defaultOf (ParamIds::nonlinearity).defaultValue;
    d.lfoSpeed = defaultOf (ParamIds::lfoSpeed).defaultValue;
    d.lfoIntensity = defaultOf (ParamIds::lfoIntensity).defaultValue;
    d.lfoPhase = defaultOf (ParamIds::lfoPhase).defaultValue;
    d.envAttack = defaultOf (ParamIds::envAttack).defaultValue;
    d.envRelease = defaultOf (ParamIds::envRelease).defaultValue;
    d.envSensitivity = defaultOf (ParamIds::envSensitivity).defaultValue;
    d.envIntensity = defaultOf (ParamIds::envIntensity).defaultValue;
    d.dryWet = defaultOf (ParamIds::dryWet).defaultValue;
    // The synced rate is a choice, so its default is the row's defaultIndex, not its defaultValue.
    d.lfoSyncIndex = defaultOf (ParamIds::lfoSpeedIdx).defaultIndex;
    return d;
}

BlockParameters BlockParameters::read (const CachedParameters& c, const ParameterDefaults& d) noexcept
{
    BlockParameters b;
    b.cutoff = finiteOr (c.cutoff, d.cutoff);
    b.resonance = finiteOr (c.resonance, d.resonance);
    b.mix = finiteOr (c.mix, d.mix);
    b.drive = finiteOr (c.drive, d.drive);
    b.output = finiteOr (c.output, d.output);
    // Each lastIndex is the choice count minus one (the table has 2, 6, 3, 2 and 16 choices), so a
    // changed list needs a matching change here. Only the synced rate passes its own default as
    // the fallback.
    b.slope = choiceIndex (c.slope, 1);
    b.nonlinearity = finiteOr (c.nonlinearity, d.nonlinearity);
    b.lfoWaveform = choiceIndex (c.lfoWaveform, 5);
    b.lfoSpeed = finiteOr (c.lfoSpeed, d.lfoSpeed);
    // Index 1 is the "Host" choice, as index 1 of the sidechain source below is "External".
    b.lfoSynced = choiceIndex (c.lfoSync, 1) == 1;
    b.lfoSyncIndex = choiceIndex (c.lfoSpeedIdx, 15, d.lfoSyncIndex);
    b.lfoIntensity = finiteOr (c.lfoIntensity, d.lfoIntensity);
    b.lfoPhase = finiteOr (c.lfoPhase, d.lfoPhase);
    b.envAttack = finiteOr (c.envAttack, d.envAttack);
    b.envRelease = finiteOr (c.envRelease, d.envRelease);
    b.envSensitivity = finiteOr (c.envSensitivity, d.envSensitivity);
    b.envIntensity = finiteOr (c.envIntensity, d.envIntensity);
    b.oversampling = (float) choiceIndex (c.oversampling, 2);
    b.sidechainKeyed = choiceIndex (c.scSource, 1) == 1;
    return b;
}

float BlockParameters::readDryWet (const CachedParameters& c, const ParameterDefaults& d) noexcept
{
    return finiteOr (c.dryWet, d.dryWet);
}
