#pragma once

#include <complex>

// Steady-state measurement of one sine component.
namespace ToneAnalysis
{
// The component at one frequency as a complex peak amplitude (its phase relative to a sine
// starting at the first sample): the single DFT bin over the stretch. The stretch should hold
// whole cycles, so that other whole-cycle components and DC do not leak into it.
std::complex<double> component (const float* samples, int numSamples, double frequency, double sampleRate);

double decibels (std::complex<double> ratio);

// The phase of a ratio in degrees, -180 .. 180.
double degrees (std::complex<double> ratio);
} // namespace ToneAnalysis
