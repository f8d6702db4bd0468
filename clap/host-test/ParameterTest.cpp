/*
 * Checks the parameter interface the plug-in offers a host against the expected layout. That
 * covers the listed order, identifiers, ranges, defaults and flags, conversion of values to text
 * and back, and which values and texts are refused. Most tests walk every entry of
 * ExpectedParameters::all() and compare it with what the plug-in reports for that entry's
 * identifier, so the expected table and the plug-in must agree in order as well as in content. The
 * last test ties a stepped value to the latency the plug-in reports.
 */
#include "ZeltoClap.h"
#include "support/ExpectedParameters.h"

#include <set>

using namespace ClapTestHost;

TEST_F (ZeltoClapTest, ListsTheTwentyParametersInHostOrderWithStableIdentifiers)
{
    const auto infos = plugin->parameterInfos();
    const auto& expected = ExpectedParameters::all();
    // The counts must match first, or indexing the expected table by the plug-in's position could
    // run past its end.
    ASSERT_EQ (infos.size(), expected.size());

    // Every identifier is collected here; a duplicate would leave the set smaller than the list.
    std::set<clap_id> seen;

    for (size_t i = 0; i < infos.size(); ++i)
    {
        SCOPED_TRACE (expected[i].id);
        EXPECT_STREQ (infos[i].name, expected[i].name);
        // The identifier is computed from the string id without an instance, so tests can address
        // a parameter without asking the plug-in.
        EXPECT_EQ (infos[i].id, ZeltoClap::parameterIdFor (expected[i].id));
        EXPECT_NE (infos[i].id, CLAP_INVALID_ID);
        EXPECT_STREQ (infos[i].module, "");
        seen.insert (infos[i].id);
    }

    EXPECT_EQ (seen.size(), infos.size()) << "identifiers must be unique";

    // A second instance gives every parameter the same identifier.
    const auto again = makeInstance()->parameterInfos();
    ASSERT_EQ (again.size(), infos.size());

    for (size_t i = 0; i < infos.size(); ++i)
        EXPECT_EQ (again[i].id, infos[i].id);
}

TEST_F (ZeltoClapTest, ParameterRangesDefaultsAndFlagsMatchTheLayout)
{
    const auto infos = plugin->parameterInfos();
    const auto& expected = ExpectedParameters::all();
    ASSERT_EQ (infos.size(), expected.size());

    for (size_t i = 0; i < infos.size(); ++i)
    {
        const auto& info = infos[i];
        const auto& want = expected[i];
        SCOPED_TRACE (want.id);

        EXPECT_NEAR (info.min_value, want.start, 1e-6);
        EXPECT_NEAR (info.max_value, want.end, 1e-6);
        // The default is compared with the expected default snapped to the parameter's interval,
        // with a looser tolerance than the range ends.
        EXPECT_NEAR (info.default_value, want.defaultOnInterval(), 1e-4);
        EXPECT_NE (info.flags & CLAP_PARAM_IS_AUTOMATABLE, 0u);
        // The stepped flag is set exactly for choice parameters, and no parameter may be
        // read-only, hidden or a bypass.
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_STEPPED) != 0, want.isChoice());
        EXPECT_EQ (info.flags & (CLAP_PARAM_IS_READONLY | CLAP_PARAM_IS_HIDDEN | CLAP_PARAM_IS_BYPASS), 0u);

        // A fresh instance holds its defaults.
        const auto current = plugin->value (info.id);
        ASSERT_TRUE (current.has_value());
        EXPECT_NEAR (*current, info.default_value, 1e-4);
    }
}

TEST_F (ZeltoClapTest, ChoiceTextsAreTheChoicesBothWays)
{
    for (const auto& want : ExpectedParameters::all())
    {
        if (! want.isChoice())
            continue;

        SCOPED_TRACE (want.id);

        // Each choice's index must show as its text, and that text must read back as the index;
        // for example, OVERSAMPLING index 1 is "2x" in the stepped test below.
        for (size_t index = 0; index < want.choices.size(); ++index)
        {
            EXPECT_EQ (plugin->text (id (want.id), (double) index), want.choices[index]);
            EXPECT_EQ (plugin->valueForText (id (want.id), want.choices[index]), (double) index);
        }

        EXPECT_FALSE (plugin->valueForText (id (want.id), "no such choice").has_value());
    }

    // This spot check does not depend on the expected table: index 13 of LFO_SPEED_IDX shows
    // "1/8".
    EXPECT_EQ (plugin->text (id ("LFO_SPEED_IDX"), 13.0), "1/8");
}

TEST_F (ZeltoClapTest, ContinuousTextsCarryTheirUnitAndReadBackToTheSameText)
{
    // The unit follows the number after a space; ENV_ATTACK keeps one decimal while CUTOFF keeps
    // none.
    EXPECT_EQ (plugin->text (id ("CUTOFF"), 1000.0), "1000 Hz");
    EXPECT_EQ (plugin->text (id ("ENV_ATTACK"), 10.0), "10.0 ms");
    EXPECT_EQ (plugin->valueForText (id ("CUTOFF"), "2500 Hz"), 2500.0);
    // The unit is optional when reading.
    EXPECT_EQ (plugin->valueForText (id ("CUTOFF"), "2500"), 2500.0);
    EXPECT_NEAR (plugin->valueForText (id ("DRIVE"), "-6.5 dB").value_or (0.0), -6.5, 1e-5);

    // An empty text, letters, the texts of non-numbers and a bare unit all give no value.
    for (const auto* text : { "", "abc", "nan", "inf", "Hz" })
        EXPECT_FALSE (plugin->valueForText (id ("CUTOFF"), text).has_value()) << "'" << text << "'";

    for (const auto& want : ExpectedParameters::all())
    {
        if (want.isChoice())
            continue;

        // Five positions from the bottom to the top of each continuous range. For example, CUTOFF
        // runs from 20 to 20000 Hz, so 0.5 gives 20 + 0.5 × 19980 = 10010.
        for (const double position : { 0.0, 0.13, 0.5, 0.77, 1.0 })
        {
            const auto plain = want.start + position * (want.end - want.start);
            SCOPED_TRACE (std::string (want.id) + " at " + std::to_string (plain));

            const auto shown = plugin->text (id (want.id), plain);
            ASSERT_TRUE (shown.has_value());

            // Parameters with an empty label are not checked for a unit.
            if (*want.label != 0)
                EXPECT_NE (shown->find (want.label), std::string::npos);

            const auto readBack = plugin->valueForText (id (want.id), *shown);
            ASSERT_TRUE (readBack.has_value());
            // Reading back may move the value by up to half an interval, since the text rounds to
            // it. The text of the read value must then equal the first text, so a display stays
            // stable through a round trip.
            EXPECT_NEAR (*readBack, plain, want.interval * 0.5 + 1e-6);
            EXPECT_EQ (plugin->text (id (want.id), *readBack), shown);
        }
    }
}

TEST_F (ZeltoClapTest, UnknownParametersAreRefused)
{
    const auto* params = plugin->extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    ASSERT_NE (params, nullptr);

    clap_param_info_t info {};
    // Index 20 is one past the last of the twenty entries.
    EXPECT_FALSE (params->get_info (plugin->clap(), 20, &info));

    // An identifier no parameter has must be refused by each call that takes one.
    const clap_id unknown = 12345;
    double value = 0.0;
    char display[64] {};
    EXPECT_FALSE (params->get_value (plugin->clap(), unknown, &value));
    EXPECT_FALSE (params->value_to_text (plugin->clap(), unknown, 0.0, display, sizeof (display)));
    EXPECT_FALSE (params->text_to_value (plugin->clap(), unknown, "1", &value));
}

// What a host's text field may hand over that is no value of the parameter: words, numbers with
// something around them, numbers in forms nobody types, and the texts of non-numbers.
TEST_F (ZeltoClapTest, TextThatIsNoValueOfTheParameterIsRefused)
{
    // Every text here must be refused for every parameter, choice or not, including exponents
    // beyond the range of a double.
    const char* const notValues[] = { "garbage", "x500", "500x", "nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e999", "1e99999999999", "Hz", "dB", "500 Hz Hz", "500 kg", "5 00", "0x1F4", "1,5", "--5", "+", ".", "1e", "", "   ", "1/3", "4 x" };

    for (const auto& want : ExpectedParameters::all())
    {
        for (const auto* text : notValues)
        {
            SCOPED_TRACE (std::string (want.id) + " '" + text + "'");
            EXPECT_FALSE (plugin->valueForText (id (want.id), text).has_value());
        }
    }

    // A choice is named by its text, not by its index.
    EXPECT_FALSE (plugin->valueForText (id ("OVERSAMPLING"), "1").has_value());
    EXPECT_FALSE (plugin->valueForText (id ("OVERSAMPLING"), "1.0").has_value());
}

// Text that is not UTF-8, as a host may pass on what a user pasted: refused. JUCE's strings
// write past their buffer when made from such bytes, so they must never get there.
TEST_F (ZeltoClapTest, TextThatIsNotUtf8IsRefused)
{
    // Adjacent literals join into one entry; the split keeps the final 1 a separate character
    // rather than part of the hex escape before it.
    const char* const notUtf8[] = { "\x9fZ``\xe0````\x9f\x9f\x9f 4 (", "500\xe0 Hz", "\xff", "5\xc0\xaf", "\xed\xa0\x80"
                                                                                                          "1",
                                    "4x\xf4\x90\x80\x80" };

    for (const auto& want : ExpectedParameters::all())
    {
        for (const auto* text : notUtf8)
        {
            SCOPED_TRACE (want.id);
            EXPECT_FALSE (plugin->valueForText (id (want.id), text).has_value());
        }
    }

    // The same text with its bytes mended reads.
    EXPECT_EQ (plugin->valueForText (id ("CUTOFF"), "500 Hz"), 500.0);
}

TEST_F (ZeltoClapTest, NumbersReadWithOrWithoutTheirUnitAndLandWithinTheRange)
{
    struct Case
    {
        const char* parameterId;
        const char* text;
        double value;
    };

    // The cases show what reading allows: surrounding spaces, a sign, an exponent, and unit
    // letters in either case. They also show that the result is snapped to the interval and
    // clamped to the range, so "2500.4" lands on 2500 and "12" on RESONANCE's top of 10. Choices
    // are read by their text, so "4x" is index 2 and "1/2T" is index 9.
    const Case cases[] = {
        { "CUTOFF", "500", 500.0 },
        { "CUTOFF", " 500hz ", 500.0 },
        { "CUTOFF", "+500 Hz", 500.0 },
        { "CUTOFF", "5e2 Hz", 500.0 },
        { "CUTOFF", "2500.4", 2500.0 }, // on the 1 Hz interval
        { "CUTOFF", "1e9", 20000.0 }, // beyond the range: its nearest end
        { "CUTOFF", "-3 Hz", 20.0 },
        { "RESONANCE", "0.05", 0.1 },
        { "RESONANCE", "12", 10.0 },
        { "DRIVE", "-6.5 dB", -6.5 },
        { "DRIVE", ".5", 0.5 },
        { "ENV_ATTACK", "10.0 ms", 10.0 },
        { "OVERSAMPLING", "4x", 2.0 },
        { "OVERSAMPLING", " 2X ", 1.0 },
        { "LFO_SPEED_IDX", "1/2T", 9.0 },
    };

    for (const auto& [parameterId, text, expected] : cases)
    {
        SCOPED_TRACE (std::string (parameterId) + " '" + text + "'");
        const auto value = plugin->valueForText (id (parameterId), text);
        ASSERT_TRUE (value.has_value());
        EXPECT_NEAR (*value, expected, 1e-4);
    }
}

TEST_F (ZeltoClapTest, NonFiniteValuesHaveNoTextAndOthersShowTheNearestLegalValue)
{
    for (const auto& want : ExpectedParameters::all())
    {
        SCOPED_TRACE (want.id);

        for (const double nonFinite : { std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity() })
            EXPECT_FALSE (plugin->text (id (want.id), nonFinite).has_value());

        // A value 1e9 beyond either end must show the same text as that end.
        EXPECT_EQ (plugin->text (id (want.id), want.end + 1.0e9), plugin->text (id (want.id), want.end));
        EXPECT_EQ (plugin->text (id (want.id), want.start - 1.0e9), plugin->text (id (want.id), want.start));
    }
}

// A host casts the value of a stepped parameter to an integer, so 1.7 means step 1; the plug-in
// must show and apply the same step.
TEST_F (ZeltoClapTest, SteppedValuesAreTruncatedToTheirStep)
{
    struct Case
    {
        const char* parameterId;
        double value;
        double step;
        const char* text;
    };

    // Each case gives a value, the step it truncates to, and that step's text. 1.7 goes to 1, 2.5
    // to 2 and -0.9 to 0, all truncated toward zero, while 9.0 lies beyond OVERSAMPLING's last
    // step of 2 and lands on it.
    const Case cases[] = {
        { "OVERSAMPLING", 1.7, 1.0, "2x" },
        { "OVERSAMPLING", 0.999, 0.0, "1x" },
        { "OVERSAMPLING", 2.5, 2.0, "4x" },
        { "OVERSAMPLING", 9.0, 2.0, "4x" },
        { "OVERSAMPLING", -0.9, 0.0, "1x" },
        { "SLOPE", 0.9, 0.0, "12 dB/oct" },
        { "LFO_WAVEFORM", 4.5, 4.0, "Ramp Down" },
        { "LFO_SPEED_IDX", 13.99, 13.0, "1/8" },
    };

    for (const auto& [parameterId, value, step, text] : cases)
    {
        SCOPED_TRACE (std::string (parameterId) + " at " + std::to_string (value));
        EXPECT_EQ (plugin->text (id (parameterId), value), text);

        // The same value as an event, from a state where the step differs.
        plugin->setParameter (id (parameterId), step == 0.0 ? 1.0 : 0.0);
        plugin->setParameter (id (parameterId), value);
        // The set just before, to a different step (1 when the expected step is 0, otherwise 0),
        // makes sure the value checked here came from setting the case's value.
        EXPECT_EQ (plugin->value (id (parameterId)), step);
    }

    // The step in force is the one whose latency the host hears of: 2x delays by 4 samples.
    plugin->setParameter (id ("OVERSAMPLING"), 1.7);
    // 1.7 truncates to step 1, the one shown as 2x.
    EXPECT_EQ (plugin->latency(), 4u);
}
