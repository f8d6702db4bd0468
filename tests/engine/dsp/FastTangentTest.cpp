// The integrator gains use fastTangent in place of std::tan. It must return the library's value bit for bit, or the
// voice would drift from the straightforward computation in its sensitive settings.

#include "engine/dsp/FastTangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
std::uint32_t bitsOf (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

float floatOf (std::uint32_t bits)
{
    float x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}

/** Calls check on every stride-th float from 0 up to pi/2, and on all of those around a few places where the
    library's rounding is closest to a tie. */
template <typename Check>
void forAnglesUpToHalfPi (std::uint32_t stride, Check&& check)
{
    const auto end = bitsOf (1.5707964f);

    for (std::uint32_t bits = 0; bits < end; bits += stride)
        check (floatOf (bits));

    for (const float centre : { 0.0215f, 0.0985f, 0.1154f, 0.2289f, 0.4560f, 0.4995f })
        for (std::uint32_t bits = bitsOf (centre) - 50000; bits < bitsOf (centre) + 50000; ++bits)
            check (floatOf (bits));
}
} // namespace

TEST (FastTangent, IsTheLibraryTangentBitForBit)
{
    std::int64_t differences = 0, checked = 0;

    forAnglesUpToHalfPi (7,
                         [&] (float angle)
                         {
        ++checked;
        differences += bitsOf (fastTangent (angle)) != bitsOf (std::tan (angle));
    });

    EXPECT_EQ (differences, 0) << "of " << checked << " angles";
}

TEST (FastTangent, LeavesAnglesOutsideItsRangeToTheLibrary)
{
    for (const float angle : { -0.3f, -0.0f, 0.0f, 1.0e-30f, 0.5f, 1.2f, 1.5707964f, 3.0f, 100.0f, INFINITY, NAN })
    {
        const float expected = std::tan (angle);
        const float actual = fastTangent (angle);
        EXPECT_TRUE (bitsOf (actual) == bitsOf (expected) || (std::isnan (actual) && std::isnan (expected))) << angle;
    }
}

#if defined(__SSE2__)
TEST (FastTangent, FourLanesGiveTheLibraryTangentInEachLane)
{
    alignas (16) float angles[4];
    alignas (16) float results[4];
    int filled = 0;
    std::int64_t differences = 0, checked = 0;

    const auto flush = [&]
    {
        _mm_store_ps (results, fastTangents (_mm_load_ps (angles)));

        for (int lane = 0; lane < filled; ++lane)
        {
            ++checked;
            differences += bitsOf (results[lane]) != bitsOf (std::tan (angles[lane]));
        }

        filled = 0;
    };

    // Neighbouring lanes hold angles far apart, so that a lane sent to the library sits beside ones that are not.
    forAnglesUpToHalfPi (11,
                         [&] (float angle)
                         {
        angles[filled] = filled % 2 == 0 ? angle : 1.5707963f - angle;
        ++filled;

        if (filled == 4)
            flush();
    });

    EXPECT_EQ (differences, 0) << "of " << checked << " angles";
}
#endif
