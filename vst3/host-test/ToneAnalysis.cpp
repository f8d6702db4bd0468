#include "ToneAnalysis.h"

#include <cmath>

namespace ToneAnalysis
{
namespace
{
    constexpr double twoPi = 6.283185307179586;
}

std::complex<double> component (const float* samples, int numSamples, double frequency, double sampleRate)
{
    // Projection on sin and cos, so that sin(w n + phi) comes out as exp(j phi).
    double sinSum = 0.0, cosSum = 0.0;

    for (int n = 0; n < numSamples; ++n)
    {
        const auto angle = twoPi * frequency * (double) n / sampleRate;
        sinSum += (double) samples[n] * std::sin (angle);
        cosSum += (double) samples[n] * std::cos (angle);
    }

    const auto scale = 2.0 / (double) numSamples;
    return { sinSum * scale, cosSum * scale };
}

double decibels (std::complex<double> ratio)
{
    return 20.0 * std::log10 (std::abs (ratio));
}

double degrees (std::complex<double> ratio)
{
    return std::arg (ratio) * 360.0 / twoPi;
}
} // namespace ToneAnalysis
