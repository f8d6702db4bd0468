/*
 * Describes each host-visible parameter as a row of plain data: ID, display name, kind, range,
 * default, unit label and, for choices, the choice list and default index. The parameter layout
 * turns each row, in array order, into a framework parameter. The engine's default lookup searches
 * the same rows by ID, so the two cannot drift apart.
 */
#pragma once

#include "engine/ParamIds.h"

#include <array>
#include <initializer_list>

// Every parameter the host sees, in host order. The layout is built from this table alone.
struct ParameterSpec
{
    enum class Kind
    {
        continuous,
        resonance, // continuous, with its own two-part quadratic mapping
        choice
    };

    const char* id;
    const char* name;
    Kind kind;
    // Members after kind have defaults, so a continuous row may stop at defaultValue or label.
    // Choice rows write zeros into the float members only to reach choices, and the layout ignores
    // those zeros for choices.
    float start = 0.0f;
    float end = 1.0f;
    float interval = 0.0f;
    // Passed to the framework's NormalisableRange. Cutoff's 0.25 gives 20 + 19980 × 0.5^4, about
    // 1269 Hz, at the knob's midpoint. The resonance kind ignores skew.
    float skew = 1.0f;
    float defaultValue = 0.0f;
    const char* label = "";
    std::initializer_list<const char*> choices = {};
    // Index into choices: the synced rate's 13 is "1/8".
    int defaultIndex = 0;
};

namespace ParameterTable
{
using K = ParameterSpec::Kind;

// Changing the length of a choice list also needs the matching lastIndex in BlockParameters::read.
inline const std::array<ParameterSpec, 20> kParameters {
    { { ParamIds::cutoff, "Cutoff", K::continuous, 20.0f, 20000.0f, 1.0f, 0.25f, 1000.0f, "Hz" },
      { ParamIds::resonance, "Resonance", K::resonance, 0.1f, 10.0f, 0.01f, 1.0f, 0.707f },
      { ParamIds::mix, "Filter Mix", K::continuous, 0.0f, 1.0f, 0.01f, 1.0f, 0.0f, "LP-HP" },
      { ParamIds::drive, "Input Drive", K::continuous, -20.0f, 20.0f, 0.1f, 1.0f, 0.0f, "dB" },
      { ParamIds::output, "Output", K::continuous, -20.0f, 20.0f, 0.1f, 1.0f, 0.0f, "dB" },
      { ParamIds::slope, "Slope", K::choice, 0, 0, 0, 0, 0, "", { "12 dB/oct", "24 dB/oct" }, 0 },
      { ParamIds::nonlinearity, "Non-Linearity", K::continuous, 0.0f, 1.0f, 0.01f, 1.0f, 0.0f, "JFET" },
      { ParamIds::oversampling, "Oversampling", K::choice, 0, 0, 0, 0, 0, "", { "1x", "2x", "4x" }, 0 },
      { ParamIds::dryWet, "Dry/Wet", K::continuous, 0.0f, 1.0f, 0.001f, 1.0f, 1.0f },
      { ParamIds::scSource, "Sidechain Source", K::choice, 0, 0, 0, 0, 0, "", { "Internal", "External" }, 0 },
      { ParamIds::lfoWaveform, "LFO Waveform", K::choice, 0, 0, 0, 0, 0, "", { "Triangle", "Sine", "Square", "Ramp Up", "Ramp Down", "S&H" }, 0 },
      { ParamIds::lfoSpeed, "LFO Speed", K::continuous, 0.1f, 20.0f, 0.01f, 0.5f, 1.0f, "Hz" },
      { ParamIds::lfoSync, "LFO Sync", K::choice, 0, 0, 0, 0, 0, "", { "Free", "Host" }, 0 },
      { ParamIds::lfoSpeedIdx, "LFO Sync Rate", K::choice, 0, 0, 0, 0, 0, "", { "8/1", "6/1", "4/1", "3/1", "2/1", "3/2", "1/1", "3/4", "1/2", "1/2T", "3/8", "1/4", "1/4T", "1/8", "1/16", "1/8T" }, 13 },
      { ParamIds::lfoIntensity, "LFO Intensity", K::continuous, -1.0f, 1.0f, 0.01f, 1.0f, 0.0f },
      { ParamIds::lfoPhase, "LFO Phase", K::continuous, 0.0f, 1.0f, 0.001f, 1.0f, 0.0f },
      { ParamIds::envAttack, "Env Attack", K::continuous, 1.0f, 100.0f, 0.5f, 0.5f, 10.0f, "ms" },
      { ParamIds::envRelease, "Env Release", K::continuous, 10.0f, 1000.0f, 1.0f, 0.5f, 200.0f, "ms" },
      { ParamIds::envSensitivity, "Env Sensitivity", K::continuous, 0.1f, 10.0f, 0.05f, 0.5f, 1.0f },
      { ParamIds::envIntensity, "Env Intensity", K::continuous, -1.0f, 1.0f, 0.01f, 1.0f, 0.0f } }
};
} // namespace ParameterTable
