#pragma once

// The resonance control spends the lower half of its travel on 0.1 .. 2 and the upper half on
// 2 .. 10, each half quadratic, so the useful low-Q region gets as much room as the peaky one.
namespace ResonanceMapping
{
inline constexpr float minimum = 0.1f;
inline constexpr float seam = 2.0f;
inline constexpr float maximum = 10.0f;

float toValue (float normalised) noexcept;
float toNormalised (float value) noexcept;
} // namespace ResonanceMapping
