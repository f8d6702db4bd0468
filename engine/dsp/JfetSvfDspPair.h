#pragma once

#include "engine/dsp/JfetSvfDsp.h"

#include <algorithm>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

/** The left and right filter voices of the processor, run side by side.

    Each voice gives exactly the samples it would give on its own: the two share a result only where both would
    compute it from the same values (the modulated cutoff's glide, the stage coefficients), and while both stand at
    the same settings (the parameter glides of both channels follow the same values), their stage steps run in the
    lanes of SIMD registers, each lane doing the scalar arithmetic of one voice in the same order. */
class JfetSvfDspPair
{
public:
    /** The sub-samples of one host-rate sample for both channels, in place. */
    static void processSamples (JfetSvfDsp& left,
                                JfetSvfDsp& right,
                                float* leftSamples,
                                float* rightSamples,
                                int numSamples,
                                const JfetSvfDsp::Parameters& p,
                                float leftLfo,
                                float leftEnv,
                                float rightLfo,
                                float rightEnv) noexcept
    {
        const bool twoStages = left.slope != 0;

        if ((right.slope != 0) != twoStages)
        {
            left.processSamples (leftSamples, numSamples, p, leftLfo, leftEnv);
            right.processSamples (rightSamples, numSamples, p, rightLfo, rightEnv);
            return;
        }

        const float leftOctaves = (p.envIntensity * leftEnv) * 10.0f + (leftLfo * p.lfoIntensity) * 5.0f;
        const float rightOctaves = (p.envIntensity * rightEnv) * 10.0f + (rightLfo * p.lfoIntensity) * 5.0f;
        const float leftGain = left.octaveGain (leftOctaves);

        if (rightOctaves == leftOctaves)
        {
            right.modulationOctaves = leftOctaves;
            right.modulationGain = leftGain;
        }

        const float rightGain = right.octaveGain (rightOctaves);

        bool leftSettled = left.glidesSettledAt (p, twoStages);
        bool rightSettled = right.glidesSettledAt (p, twoStages);

#if defined(__SSE2__)
        // Settled glides leave the gains, blend and stage shape as they are for the whole call: first the cutoffs
        // of all sub-samples, which do not depend on the signal, then the stages through all of them.
        if (leftSettled && rightSettled && standTogether (left, right))
        {
            CutoffTerms terms[maxSubSamples];

            for (int start = 0; start < numSamples; start += maxSubSamples)
            {
                const int count = std::min (maxSubSamples, numSamples - start);

                for (int k = 0; k < count; ++k)
                {
                    prepareCutoffs (left, right, leftGain * left.smoothedCutoff, rightGain * right.smoothedCutoff);
                    terms[k] = CutoffTerms::of (left, right);
                }

                processCores (left, right, leftSamples + start, rightSamples + start, count, terms, twoStages);
            }

            return;
        }
#endif

        for (int i = 0; i < numSamples; ++i)
        {
            if (! leftSettled)
                leftSettled = left.stepGlides (p, twoStages);

            if (! rightSettled)
                rightSettled = right.stepGlides (p, twoStages);

            prepareCutoffs (left, right, leftGain * left.smoothedCutoff, rightGain * right.smoothedCutoff);

#if defined(__SSE2__)
            if (standTogether (left, right))
            {
                const auto terms = CutoffTerms::of (left, right);
                processCores (left, right, leftSamples + i, rightSamples + i, 1, &terms, twoStages);
                continue;
            }
#endif
            leftSamples[i] = left.processCore (leftSamples[i], twoStages);
            rightSamples[i] = right.processCore (rightSamples[i], twoStages);
        }
    }

private:
    /** Both voices derive the same gains, blend weights and stage shape, and run at the same rate. */
    static bool standTogether (const JfetSvfDsp& l, const JfetSvfDsp& r) noexcept
    {
        return l.levels.drive == r.levels.drive && l.levels.output == r.levels.output
               && l.levels.nonlinearity == r.levels.nonlinearity && l.levels.resonance == r.levels.resonance
               && l.levels.twoStages == r.levels.twoStages && l.blendWeights.mix == r.blendWeights.mix
               && sameShape (l, r);
    }

    static bool sameShape (const JfetSvfDsp& l, const JfetSvfDsp& r) noexcept
    {
        return l.shapeResonance == r.shapeResonance && l.shapeNonlinearity == r.shapeNonlinearity
               && l.shapeTwoStages == r.shapeTwoStages && l.stage1.samplePeriod == r.stage1.samplePeriod;
    }

    /** Steps both modulated-cutoff glides and sets the stage coefficients. When the right voice would compute
        what the left one just did from the same values, it takes the left one's results. */
    static void prepareCutoffs (JfetSvfDsp& left, JfetSvfDsp& right, float leftCutoff, float rightCutoff) noexcept
    {
        const float previousLeftLog = left.modulatedCutoffSmoother.logValue;
        const float leftFc = left.stepModulatedCutoff (leftCutoff);

        if (leftFc != left.coefficientCutoff)
            left.setStageCutoff (leftFc);

        float rightFc;

        if (rightCutoff == leftCutoff && right.modulatedCutoffSmoother.logValue == previousLeftLog
            && right.sampleRate == left.sampleRate && right.cutoffCeilingHz == left.cutoffCeilingHz
            && right.modulatedCutoffSmoother.coefficient == left.modulatedCutoffSmoother.coefficient)
        {
            right.modulatedCutoffSmoother = left.modulatedCutoffSmoother;
            rightFc = leftFc;
        }
        else
        {
            rightFc = right.stepModulatedCutoff (rightCutoff);
        }

        if (rightFc == right.coefficientCutoff)
            return;

        if (rightFc == left.coefficientCutoff && sameShape (left, right))
        {
            right.coefficientCutoff = left.coefficientCutoff;
            right.linearCoefficients = left.linearCoefficients;
            right.jfetCoefficients = left.jfetCoefficients;
            return;
        }

        right.setStageCutoff (rightFc);
    }

#if defined(__SSE2__)
    static constexpr int maxSubSamples = 4;

    /** The stage coefficients that follow each voice's cutoff, for one sub-sample: [left, right]. */
    struct CutoffTerms
    {
        float linearGain[2], linearDenominator[2], openConductance[2], drainLimit[2];

        static CutoffTerms of (const JfetSvfDsp& l, const JfetSvfDsp& r) noexcept
        {
            return { { l.linearCoefficients.g, r.linearCoefficients.g },
                     { l.linearCoefficients.denominator, r.linearCoefficients.denominator },
                     { l.jfetCoefficients.openConductance, r.jfetCoefficients.openConductance },
                     { l.jfetCoefficients.drainLimit, r.jfetCoefficients.drainLimit } };
        }
    };

    static __m128 splat (float x) noexcept { return _mm_set1_ps (x); }

    static __m128 select (__m128 mask, __m128 ifTrue, __m128 ifFalse) noexcept
    {
        return _mm_or_ps (_mm_and_ps (mask, ifTrue), _mm_andnot_ps (mask, ifFalse));
    }

    static __m128 absolute (__m128 x) noexcept { return _mm_andnot_ps (_mm_set1_ps (-0.0f), x); }

    /** atMost (atLeast (x, -limit), limit) per lane. */
    static __m128 clip (__m128 x, float limit) noexcept
    {
        return _mm_min_ps (_mm_max_ps (x, splat (-limit)), splat (limit));
    }

    /** The same [3/2] Padé soft clipper as the voice's, per lane. */
    static __m128 padeClip (__m128 a) noexcept
    {
        const __m128 aa = _mm_mul_ps (a, a);
        return _mm_div_ps (_mm_mul_ps (_mm_add_ps (splat (15.0f), aa), a),
                           _mm_add_ps (_mm_mul_ps (aa, splat (6.0f)), splat (15.0f)));
    }

    /** What the JFET model of a step needs from a stage's own state before its input arrives: the integrator
        gain, the shaped feedback and the denominator, for the lanes [left 1, right 1, left 2, right 2]. */
    struct JfetPreparation
    {
        __m128 gain, feedback, denominator;
    };

    static JfetPreparation prepareJfet (const JfetSvfCoefficients& shared, __m128 s1, const CutoffTerms& terms) noexcept
    {
        const __m128 open = _mm_setr_ps (terms.openConductance[0], terms.openConductance[1], terms.openConductance[0], terms.openConductance[1]);
        const __m128 drainLimit = _mm_setr_ps (terms.drainLimit[0], terms.drainLimit[1], terms.drainLimit[0], terms.drainLimit[1]);

        const __m128 vds = _mm_mul_ps (splat (shared.drainFactor), absolute (s1));
        const __m128 gds = _mm_mul_ps (_mm_sub_ps (splat (1.0f), _mm_div_ps (vds, drainLimit)), open);

        __m128 resistance = select (_mm_cmpgt_ps (gds, splat (1e-6f)),
                                    _mm_div_ps (splat (1.0f), gds),
                                    splat (SvfStage::kMaxResistance));
        resistance = _mm_min_ps (resistance, splat (SvfStage::kMaxResistance));

        const __m128 omegaC =
            select (_mm_cmpgt_ps (resistance, splat (SvfStage::kMinResistance)),
                    _mm_div_ps (splat (1.0f), _mm_mul_ps (resistance, splat (SvfStage::kTimingCapacitance))),
                    splat (SvfStage::kMinResistanceOmega));

        const __m128 gain = fastTangents (_mm_mul_ps (_mm_mul_ps (omegaC, splat (shared.samplePeriod)), splat (0.5f)));
        const __m128 kd = splat (shared.damping);

        __m128 feedback = _mm_mul_ps (kd, s1);
        const float limit = shared.feedbackLimit;

        if (limit > 0.001f)
        {
            const float shape = shared.feedbackShape;

            if (shape > 0.0f)
                feedback = _mm_div_ps (
                    feedback,
                    _mm_add_ps (_mm_mul_ps (_mm_div_ps (absolute (feedback), splat (limit)), splat (1.0f - shape)),
                                splat (shape)));

            feedback = clip (feedback, limit);
        }

        const __m128 denominator = _mm_add_ps (_mm_add_ps (_mm_mul_ps (kd, gain), splat (1.0f)), _mm_mul_ps (gain, gain));
        return { gain, feedback, denominator };
    }

    /** Stage outputs and new states of both channels, lanes [left, right, -, -]. */
    struct PairOutputs
    {
        __m128 highpass, bandpass, lowpass, s1, s2;
    };

    /** One step of one stage for both channels, from the states s1 and s2 in lanes [left, right]. The lanes [left
        linear, left JFET, right linear, right JFET] run both models; the model choice then takes or weighs them as
        SvfStage::process does. The JFET values for this stage are in lanes 0 and 1 of the preparation's vectors. */
    static PairOutputs stepStages (float nl,
                                   float linearDamping,
                                   const CutoffTerms& terms,
                                   __m128 input,
                                   __m128 s1Channels,
                                   __m128 s2Channels,
                                   __m128 jfetGain,
                                   __m128 jfetFeedback,
                                   __m128 jfetDenominator) noexcept
    {
        // Lanes [left, left, right, right].
        const __m128 in = _mm_unpacklo_ps (input, input);
        const __m128 s1 = _mm_unpacklo_ps (s1Channels, s1Channels);
        const __m128 s2 = _mm_unpacklo_ps (s2Channels, s2Channels);

        // Lanes [left linear, left JFET, right linear, right JFET].
        const __m128 linearFeedback = _mm_mul_ps (s1Channels, splat (linearDamping));
        const __m128 feedback = _mm_unpacklo_ps (linearFeedback, jfetFeedback);
        const __m128 gain = _mm_unpacklo_ps (_mm_setr_ps (terms.linearGain[0], terms.linearGain[1], 0.0f, 0.0f), jfetGain);
        const __m128 denominator = _mm_unpacklo_ps (
            _mm_setr_ps (terms.linearDenominator[0], terms.linearDenominator[1], 0.0f, 0.0f),
            jfetDenominator);

        const __m128 hp = _mm_div_ps (_mm_sub_ps (_mm_sub_ps (_mm_sub_ps (in, feedback), _mm_mul_ps (gain, s1)), s2), denominator);
        const __m128 bp = _mm_add_ps (s1, _mm_mul_ps (gain, hp));
        const __m128 newS1 = _mm_add_ps (_mm_mul_ps (gain, hp), bp);
        const __m128 lp = _mm_add_ps (s2, _mm_mul_ps (gain, bp));
        const __m128 newS2 = _mm_add_ps (_mm_mul_ps (gain, bp), lp);

        const auto choose = [nl] (__m128 lanes)
        {
            if (nl < SvfStage::kLinearBelow)
                return _mm_shuffle_ps (lanes, lanes, _MM_SHUFFLE (3, 1, 2, 0));

            if (nl > SvfStage::kJfetAbove)
                return _mm_shuffle_ps (lanes, lanes, _MM_SHUFFLE (2, 0, 3, 1));

            // nl * jfet + (1 - nl) * linear, per channel.
            const __m128 weighted = _mm_mul_ps (lanes, _mm_setr_ps (1.0f - nl, nl, 1.0f - nl, nl));
            const __m128 byModel = _mm_shuffle_ps (weighted, weighted, _MM_SHUFFLE (3, 1, 2, 0));
            return _mm_add_ps (byModel, _mm_movehl_ps (byModel, byModel));
        };

        return { choose (hp), choose (bp), choose (lp), choose (newS1), choose (newS2) };
    }

    static __m128 blend (const JfetSvfDsp::BlendWeights& w, const PairOutputs& o) noexcept
    {
        return w.upperHalf ? _mm_add_ps (_mm_mul_ps (splat (w.oneMinusT), o.bandpass), _mm_mul_ps (splat (w.t), o.highpass))
                           : _mm_add_ps (_mm_mul_ps (splat (w.oneMinusT), o.lowpass), _mm_mul_ps (splat (w.t), o.bandpass));
    }

    /** processCore of both voices for count sub-samples, channels in lanes [left, right]; the stage states stay
        in registers, lanes [left 1, right 1, left 2, right 2]. */
    static void processCores (JfetSvfDsp& l,
                              JfetSvfDsp& r,
                              float* leftSamples,
                              float* rightSamples,
                              int count,
                              const CutoffTerms* terms,
                              bool twoStages) noexcept
    {
        const auto& levels = l.levels;
        const auto& weights = l.blendWeights;
        const auto& shape = l.jfetCoefficients;
        const float nl = l.shapeNonlinearity;
        const float linearDamping = l.linearCoefficients.k;
        const bool jfetModel = l.useJfetModel;
        const __m128 headroom = splat (levels.headroom);

        __m128 s1 = _mm_setr_ps (l.stage1.ic1eq, r.stage1.ic1eq, l.stage2.ic1eq, r.stage2.ic1eq);
        __m128 s2 = _mm_setr_ps (l.stage1.ic2eq, r.stage1.ic2eq, l.stage2.ic2eq, r.stage2.ic2eq);

        for (int k = 0; k < count; ++k)
        {
            const __m128 a = _mm_div_ps (
                _mm_mul_ps (_mm_mul_ps (_mm_setr_ps (leftSamples[k], rightSamples[k], 0.0f, 0.0f), splat (levels.driveGain)),
                            splat (levels.resonanceCompensation)),
                headroom);
            const __m128 stageInput = _mm_mul_ps (clip (padeClip (a), 2.0f), headroom);

            JfetPreparation jfet { _mm_setzero_ps(), _mm_setzero_ps(), _mm_set1_ps (1.0f) };

            // A single stage takes its lanes twice, so that no lane holds stale values.
            if (jfetModel)
                jfet = prepareJfet (shape, twoStages ? s1 : _mm_movelh_ps (s1, s1), terms[k]);

            const auto first = stepStages (nl, linearDamping, terms[k], stageInput, s1, s2, jfet.gain, jfet.feedback, jfet.denominator);
            __m128 y = blend (weights, first);

            if (twoStages)
            {
                const auto second = stepStages (nl,
                                                linearDamping,
                                                terms[k],
                                                y,
                                                _mm_movehl_ps (s1, s1),
                                                _mm_movehl_ps (s2, s2),
                                                _mm_movehl_ps (jfet.gain, jfet.gain),
                                                _mm_movehl_ps (jfet.feedback, jfet.feedback),
                                                _mm_movehl_ps (jfet.denominator, jfet.denominator));
                y = blend (weights, second);
                s1 = _mm_movelh_ps (first.s1, second.s1);
                s2 = _mm_movelh_ps (first.s2, second.s2);
            }
            else
            {
                s1 = _mm_movelh_ps (first.s1, _mm_movehl_ps (s1, s1));
                s2 = _mm_movelh_ps (first.s2, _mm_movehl_ps (s2, s2));
            }

            const __m128 v = _mm_div_ps (_mm_mul_ps (splat (levels.outputGain), y), headroom);
            const __m128 vv = _mm_mul_ps (v, v);
            const __m128 clipped = clip (_mm_div_ps (_mm_mul_ps (v, _mm_add_ps (splat (15.0f), vv)),
                                                     _mm_add_ps (_mm_mul_ps (vv, splat (6.0f)), splat (15.0f))),
                                         2.0f);

            const __m128 yj = _mm_mul_ps (headroom, clipped);
            const __m128 halfYj = _mm_mul_ps (splat (0.5f), yj);
            const __m128 halfYjSquared = _mm_mul_ps (halfYj, halfYj);
            const __m128 out = _mm_div_ps (
                yj,
                _mm_sqrt_ps (_mm_sqrt_ps (_mm_add_ps (splat (1.0f), _mm_mul_ps (halfYjSquared, halfYjSquared)))));

            leftSamples[k] = _mm_cvtss_f32 (out);
            rightSamples[k] = _mm_cvtss_f32 (_mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1)));
        }

        alignas (16) float states[8];
        _mm_store_ps (states, s1);
        _mm_store_ps (states + 4, s2);
        l.stage1.ic1eq = states[0];
        r.stage1.ic1eq = states[1];
        l.stage2.ic1eq = states[2];
        r.stage2.ic1eq = states[3];
        l.stage1.ic2eq = states[4];
        r.stage1.ic2eq = states[5];
        l.stage2.ic2eq = states[6];
        r.stage2.ic2eq = states[7];
    }
#endif
};
