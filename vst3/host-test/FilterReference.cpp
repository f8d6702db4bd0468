#include "FilterReference.h"

#include <algorithm>
#include <cmath>

namespace FilterReference
{
namespace
{
    constexpr double pi = 3.141592653589793;

    double limitedLevel (double db) { return std::clamp (db, -24.0, 24.0); }

    // One stage's outputs blended by the mix: low-pass to band-pass over the lower half,
    // band-pass to high-pass over the upper half.
    std::complex<double> blendedStage (const VoiceSettings& settings, double frequency, double filterRate)
    {
        // The bilinear transform maps this frequency onto the prototype's axis; prewarping puts
        // the cutoff itself at s = j wc.
        const auto omega = std::tan (pi * frequency / filterRate) / std::tan (pi * settings.cutoffHz / filterRate);
        const std::complex<double> s (0.0, omega);
        const auto denominator = s * s + s / settings.resonance + 1.0;

        const auto lowpass = 1.0 / denominator;
        const auto bandpass = s / denominator;
        const auto highpass = s * s / denominator;

        if (settings.mix < 0.5)
        {
            const auto t = 2.0 * settings.mix;
            return (1.0 - t) * lowpass + t * bandpass;
        }

        const auto t = 2.0 * (settings.mix - 0.5);
        return (1.0 - t) * bandpass + t * highpass;
    }
} // namespace

double fixedGainDb (const VoiceSettings& settings)
{
    // Into the first clipper: a slope-dependent offset plus the drive; out of the second: +6 dB
    // plus the output trim. The headroom scaling around each clipper cancels for small signals.
    const auto driveLevel = limitedLevel ((settings.steep ? -3.0 : -6.0) + settings.driveDb);
    const auto outputLevel = limitedLevel (settings.outputDb + 6.0);

    // High resonance is compensated, by up to 3 dB per stage.
    const auto compensation = (settings.steep ? -6.0 : -3.0) * std::min (settings.resonance / 10.0, 1.0);

    return driveLevel + outputLevel + compensation;
}

std::complex<double> response (const VoiceSettings& settings, double frequency, double filterRate)
{
    const auto stage = blendedStage (settings, frequency, filterRate);
    const auto filtered = settings.steep ? stage * stage : stage;
    return filtered * std::pow (10.0, fixedGainDb (settings) / 20.0);
}
} // namespace FilterReference
