#pragma once

// std::fmax and std::fmin against a bound that is a number, as a compare and select: the same result, a NaN argument
// included (it gives the bound), but one instruction instead of a library call in the sample loop.

inline float atLeast (float x, float floor) noexcept
{
    return x > floor ? x : floor;
}

inline float atMost (float x, float ceiling) noexcept
{
    return x < ceiling ? x : ceiling;
}
