#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The twenty parameters as a host must see them, in host order: ID, name, plain range with its
// interval and skew, default, label, the text shown for the default, and for choices their
// texts. Written out here on purpose, apart from the engine's own table, so that a slip in
// either shows as a failing test.
namespace ExpectedParameters
{
struct Parameter
{
    const char* id;
    const char* name;
    double start;
    double end;
    double interval; // 1 for choices
    double skew; // 1 for choices and for the resonance, which maps with curves of its own
    double defaultValue; // plain; the index for choices
    const char* label;
    std::string defaultText; // as the framework formats the default: as many decimals as the interval has
    std::vector<std::string> choices;

    bool isChoice() const { return ! choices.empty(); }
    int defaultIndex() const { return (int) defaultValue; }

    // The legal value nearest the declared default, which is what a host reads: JUCE 7.0.5 snaps
    // a float's default to its interval, so the 0.707 of "RESONANCE" reads as 0.71.
    double defaultOnInterval() const { return start + interval * std::round ((defaultValue - start) / interval); }
};

inline Parameter continuous (const char* id,
                             const char* name,
                             double start,
                             double end,
                             double interval,
                             double skew,
                             double defaultValue,
                             const char* label,
                             const char* defaultText)
{
    return { id, name, start, end, interval, skew, defaultValue, label, defaultText, {} };
}

// Choice parameters have no label, and range over their indices.
inline Parameter choice (const char* id, const char* name, std::vector<std::string> choices, int defaultIndex)
{
    const auto defaultText = choices[(size_t) defaultIndex];
    return { id, name, 0.0, (double) choices.size() - 1.0, 1.0, 1.0, (double) defaultIndex, "", defaultText, std::move (choices) };
}

inline const std::vector<Parameter>& all()
{
    static const std::vector<Parameter> table {
        continuous ("CUTOFF", "Cutoff", 20, 20000, 1, 0.25, 1000, "Hz", "1000"),
        continuous ("RESONANCE", "Resonance", 0.1, 10, 0.01, 1, 0.707, "", "0.71"),
        continuous ("MIX", "Filter Mix", 0, 1, 0.01, 1, 0, "LP-HP", "0.00"),
        continuous ("DRIVE", "Input Drive", -20, 20, 0.1, 1, 0, "dB", "0.0"),
        continuous ("OUTPUT", "Output", -20, 20, 0.1, 1, 0, "dB", "0.0"),
        choice ("SLOPE", "Slope", { "12 dB/oct", "24 dB/oct" }, 0),
        continuous ("NONLINEARITY", "Non-Linearity", 0, 1, 0.01, 1, 0, "JFET", "0.00"),
        choice ("OVERSAMPLING", "Oversampling", { "1x", "2x", "4x" }, 0),
        continuous ("DRY_WET", "Dry/Wet", 0, 1, 0.001, 1, 1, "", "1.000"),
        choice ("SC_SOURCE", "Sidechain Source", { "Internal", "External" }, 0),
        choice ("LFO_WAVEFORM", "LFO Waveform", { "Triangle", "Sine", "Square", "Ramp Up", "Ramp Down", "S&H" }, 0),
        continuous ("LFO_SPEED", "LFO Speed", 0.1, 20, 0.01, 0.5, 1, "Hz", "1.00"),
        choice ("LFO_SYNC", "LFO Sync", { "Free", "Host" }, 0),
        choice ("LFO_SPEED_IDX", "LFO Sync Rate", { "8/1", "6/1", "4/1", "3/1", "2/1", "3/2", "1/1", "3/4", "1/2", "1/2T", "3/8", "1/4", "1/4T", "1/8", "1/16", "1/8T" }, 13),
        continuous ("LFO_INTENSITY", "LFO Intensity", -1, 1, 0.01, 1, 0, "", "0.00"),
        continuous ("LFO_PHASE", "LFO Phase", 0, 1, 0.001, 1, 0, "", "0.000"),
        continuous ("ENV_ATTACK", "Env Attack", 1, 100, 0.5, 0.5, 10, "ms", "10.0"),
        continuous ("ENV_RELEASE", "Env Release", 10, 1000, 1, 0.5, 200, "ms", "200"),
        continuous ("ENV_SENSITIVITY", "Env Sensitivity", 0.1, 10, 0.05, 0.5, 1, "", "1.00"),
        continuous ("ENV_INTENSITY", "Env Intensity", -1, 1, 0.01, 1, 0, "", "0.00"),
    };

    return table;
}
} // namespace ExpectedParameters
