#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

/** std::tan of a float, bit for bit, for the integrator gains' angles, mostly without the library call.

    The stages are sensitive enough that a tangent one unit in the last place away from the library's, sample after
    sample, moves a resonant voice by more than 1e-5. So this returns exactly the library's value: it computes the
    tangent in double precision (the [7/6] Padé approximant), far more accurately than a float can hold, and returns
    it rounded when that rounding is clear. The library's single-precision tangent rounds correctly except within a
    small distance of a rounding tie; near a tie, and for angles of 0.5 rad or more, the library is asked. The
    margins below cover the largest such distance of the C library on this platform with room to spare (checked
    over every float angle up to pi/2; FastTangentTest keeps checking it); a library that rounds correctly
    everywhere is matched too. */
inline float fastTangent (float angle) noexcept
{
    if (! (angle > 1.0e-20f && angle < 0.5f))
        return std::tan (angle);

    // Relative error below 2e-13 up to pi/4.
    const auto x = (double) angle;
    const double x2 = x * x;
    const double tangent = x * (135135.0 + x2 * (-17325.0 + x2 * (378.0 - x2)))
                           / (135135.0 + x2 * (-62370.0 + x2 * (3150.0 - 28.0 * x2)));

    const auto rounded = (float) tangent;
    std::uint32_t bits;
    std::memcpy (&bits, &rounded, sizeof (bits));

    // One unit in the last place of the rounded value; at a power of two the step below is half of it.
    const auto exponentBits = bits & 0x7f800000u;
    const std::uint32_t unitBits = exponentBits - (23u << 23);
    float unit;
    std::memcpy (&unit, &unitBits, sizeof (unit));
    const double step = (bits & 0x007fffffu) == 0 ? 0.5 * (double) unit : (double) unit;

    // Distance from a rounding tie, in units of the last place, within which the library decides.
    const double tieMargin = 1.5 * x2 + 0.002;

    if (std::abs (tangent - (double) rounded) < (0.5 - tieMargin) * step)
        return rounded;

    return std::tan (angle);
}

#if defined(__SSE2__)
/** fastTangent of four angles at once: the same double-precision evaluation and the same test for a clear
    rounding in each lane, the library for the lanes where it is not clear. */
inline __m128 fastTangents (__m128 angles) noexcept
{
    struct Half
    {
        __m128d tangent, share;
    };

    // The Padé approximant and the share of a unit the exact value may lie from the rounded one (0.5 less the
    // margin of fastTangent), for two lanes in double precision.
    const auto evaluate = [] (__m128d x)
    {
        const __m128d x2 = _mm_mul_pd (x, x);
        const __m128d numerator = _mm_mul_pd (
            x,
            _mm_add_pd (_mm_set1_pd (135135.0),
                        _mm_mul_pd (x2,
                                    _mm_add_pd (_mm_set1_pd (-17325.0),
                                                _mm_mul_pd (x2, _mm_sub_pd (_mm_set1_pd (378.0), x2))))));
        const __m128d denominator = _mm_add_pd (
            _mm_set1_pd (135135.0),
            _mm_mul_pd (x2,
                        _mm_add_pd (_mm_set1_pd (-62370.0),
                                    _mm_mul_pd (x2,
                                                _mm_sub_pd (_mm_set1_pd (3150.0),
                                                            _mm_mul_pd (_mm_set1_pd (28.0), x2))))));
        const __m128d tieMargin = _mm_add_pd (_mm_mul_pd (_mm_set1_pd (1.5), x2), _mm_set1_pd (0.002));
        return Half { _mm_div_pd (numerator, denominator), _mm_sub_pd (_mm_set1_pd (0.5), tieMargin) };
    };

    const Half low = evaluate (_mm_cvtps_pd (angles));
    const Half high = evaluate (_mm_cvtps_pd (_mm_movehl_ps (angles, angles)));
    const __m128 rounded = _mm_movelh_ps (_mm_cvtpd_ps (low.tangent), _mm_cvtpd_ps (high.tangent));

    // One unit in the last place of each rounded value, halved at a power of two.
    const __m128i bits = _mm_castps_si128 (rounded);
    const __m128i exponentBits = _mm_and_si128 (bits, _mm_set1_epi32 (0x7f800000));
    const __m128 unit = _mm_castsi128_ps (_mm_sub_epi32 (exponentBits, _mm_set1_epi32 (23 << 23)));
    const __m128 atPowerOfTwo =
        _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_and_si128 (bits, _mm_set1_epi32 (0x007fffff)), _mm_setzero_si128()));
    const __m128 step = _mm_or_ps (_mm_and_ps (atPowerOfTwo, _mm_mul_ps (_mm_set1_ps (0.5f), unit)), _mm_andnot_ps (atPowerOfTwo, unit));

    const auto clearlyRounded = [] (const Half& half, __m128 roundedPair, __m128 stepPair)
    {
        const __m128d distance = _mm_andnot_pd (_mm_set1_pd (-0.0), _mm_sub_pd (half.tangent, _mm_cvtps_pd (roundedPair)));
        return _mm_movemask_pd (_mm_cmplt_pd (distance, _mm_mul_pd (half.share, _mm_cvtps_pd (stepPair))));
    };

    const int clear = clearlyRounded (low, rounded, step)
                      | (clearlyRounded (high, _mm_movehl_ps (rounded, rounded), _mm_movehl_ps (step, step)) << 2);
    const __m128 inRange = _mm_and_ps (_mm_cmpgt_ps (angles, _mm_set1_ps (1.0e-20f)), _mm_cmplt_ps (angles, _mm_set1_ps (0.5f)));
    const int usable = clear & _mm_movemask_ps (inRange);

    if (usable == 0xf)
        return rounded;

    alignas (16) float angle[4], result[4];
    _mm_store_ps (angle, angles);
    _mm_store_ps (result, rounded);

    for (int lane = 0; lane < 4; ++lane)
        if ((usable & (1 << lane)) == 0)
            result[lane] = std::tan (angle[lane]);

    return _mm_load_ps (result);
}
#endif
