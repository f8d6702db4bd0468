/*
 * A fixed table of the parameters a host should list, as Expected records for tests to compare
 * field by field with what the plug-in reports. all() builds the vector once, in a function-local
 * static, and returns it by reference, so every caller reads the same entries in the same order. A
 * test can use isChoice() to decide between checking the choice texts and the numeric range, and
 * defaultOnInterval() to predict the default a host reads back.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

// The twenty parameters as a host must list them: ID, name, plain range, default, label, and
// for choices their texts.
namespace ZeltoParameters
{
// One parameter's expected description. The plain range runs from start to end in steps of
// interval.
struct Expected
{
    const char* id;
    const char* name;
    double start;
    double end;
    double interval; // 1 for choices
    // The declared default need not lie on the step grid. For RESONANCE, 0.1 + 0.01 × round((0.707
    // − 0.1) / 0.01) = 0.1 + 0.01 × 61 = 0.71, so a host sees 0.71 rather than 0.707.
    double defaultValue;
    const char* label;
    std::vector<std::string> choices;

    // Only the choice texts decide this, not the interval. CUTOFF also steps by 1 but has no
    // texts, so it is not a choice.
    bool isChoice() const { return ! choices.empty(); }

    // The legal value nearest the declared default, as a host sees it.
    double defaultOnInterval() const { return start + interval * std::round ((defaultValue - start) / interval); }
};

inline const std::vector<Expected>& all()
{
    // Initialised on the first call and kept for the rest of the program, even when that first
    // call comes from several threads at once.
    static const std::vector<Expected> table {
        { "CUTOFF", "Cutoff", 20, 20000, 1, 1000, "Hz", {} },
        { "RESONANCE", "Resonance", 0.1, 10, 0.01, 0.707, "", {} },
        { "MIX", "Filter Mix", 0, 1, 0.01, 0, "LP-HP", {} },
        { "DRIVE", "Input Drive", -20, 20, 0.1, 0, "dB", {} },
        { "OUTPUT", "Output", -20, 20, 0.1, 0, "dB", {} },
        { "SLOPE", "Slope", 0, 1, 1, 0, "", { "12 dB/oct", "24 dB/oct" } },
        { "NONLINEARITY", "Non-Linearity", 0, 1, 0.01, 0, "JFET", {} },
        { "OVERSAMPLING", "Oversampling", 0, 2, 1, 0, "", { "1x", "2x", "4x" } },
        { "DRY_WET", "Dry/Wet", 0, 1, 0.001, 1, "", {} },
        { "SC_SOURCE", "Sidechain Source", 0, 1, 1, 0, "", { "Internal", "External" } },
        { "LFO_WAVEFORM", "LFO Waveform", 0, 5, 1, 0, "", { "Triangle", "Sine", "Square", "Ramp Up", "Ramp Down", "S&H" } },
        { "LFO_SPEED", "LFO Speed", 0.1, 20, 0.01, 1, "Hz", {} },
        { "LFO_SYNC", "LFO Sync", 0, 1, 1, 0, "", { "Free", "Host" } },
        { "LFO_SPEED_IDX", "LFO Sync Rate", 0, 15, 1, 13, "", { "8/1", "6/1", "4/1", "3/1", "2/1", "3/2", "1/1", "3/4", "1/2", "1/2T", "3/8", "1/4", "1/4T", "1/8", "1/16", "1/8T" } },
        { "LFO_INTENSITY", "LFO Intensity", -1, 1, 0.01, 0, "", {} },
        { "LFO_PHASE", "LFO Phase", 0, 1, 0.001, 0, "", {} },
        { "ENV_ATTACK", "Env Attack", 1, 100, 0.5, 10, "ms", {} },
        { "ENV_RELEASE", "Env Release", 10, 1000, 1, 200, "ms", {} },
        { "ENV_SENSITIVITY", "Env Sensitivity", 0.1, 10, 0.05, 1, "", {} },
        { "ENV_INTENSITY", "Env Intensity", -1, 1, 0.01, 0, "", {} },
    };

    return table;
}
} // namespace ZeltoParameters
