#pragma once

#include <complex>

// What one channel's filter voice does to a small steady sine, worked out from the filter's
// analogue prototype instead of the plug-in: the second-order state-variable filter
//     low-pass  H(s) = wc^2 / (s^2 + s wc / Q + wc^2), band-pass s wc / (...), high-pass s^2 / (...),
// made digital by the bilinear transform prewarped at the cutoff (which is what trapezoidal
// integrators give), blended by the filter mix, run once (12 dB/oct) or twice in series
// (24 dB/oct), and scaled by the voice's fixed drive, output and resonance-compensation gains.
// Signals small enough for the soft clippers to stay linear.
namespace FilterReference
{
struct VoiceSettings
{
    double cutoffHz = 1000.0;
    double resonance = 0.71;
    double mix = 0.0; // 0 low-pass, 0.5 band-pass, 1 high-pass
    bool steep = false; // 24 dB/oct
    double driveDb = 0.0;
    double outputDb = 0.0;
};

// The gain the voice adds to the filter's own response, in dB.
double fixedGainDb (const VoiceSettings& settings);

// The complex response at a frequency, the voice running at filterRate (the oversampled rate).
std::complex<double> response (const VoiceSettings& settings, double frequency, double filterRate);
} // namespace FilterReference
