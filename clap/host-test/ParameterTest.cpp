#include "ZeltoClap.h"
#include "support/ExpectedParameters.h"

#include <set>

using namespace ClapTestHost;

TEST_F (ZeltoClapTest, ListsTheTwentyParametersInHostOrderWithStableIdentifiers)
{
    const auto infos = plugin->parameterInfos();
    const auto& expected = ExpectedParameters::all();
    ASSERT_EQ (infos.size(), expected.size());

    std::set<clap_id> seen;

    for (size_t i = 0; i < infos.size(); ++i)
    {
        SCOPED_TRACE (expected[i].id);
        EXPECT_STREQ (infos[i].name, expected[i].name);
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
        EXPECT_NEAR (info.default_value, want.defaultOnInterval(), 1e-4);
        EXPECT_NE (info.flags & CLAP_PARAM_IS_AUTOMATABLE, 0u);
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

        for (size_t index = 0; index < want.choices.size(); ++index)
        {
            EXPECT_EQ (plugin->text (id (want.id), (double) index), want.choices[index]);
            EXPECT_EQ (plugin->valueForText (id (want.id), want.choices[index]), (double) index);
        }

        EXPECT_FALSE (plugin->valueForText (id (want.id), "no such choice").has_value());
    }

    EXPECT_EQ (plugin->text (id ("LFO_SPEED_IDX"), 13.0), "1/8");
}

TEST_F (ZeltoClapTest, ContinuousTextsCarryTheirUnitAndReadBackToTheSameText)
{
    EXPECT_EQ (plugin->text (id ("CUTOFF"), 1000.0), "1000 Hz");
    EXPECT_EQ (plugin->text (id ("ENV_ATTACK"), 10.0), "10.0 ms");
    EXPECT_EQ (plugin->valueForText (id ("CUTOFF"), "2500 Hz"), 2500.0);
    EXPECT_EQ (plugin->valueForText (id ("CUTOFF"), "2500"), 2500.0);
    EXPECT_NEAR (plugin->valueForText (id ("DRIVE"), "-6.5 dB").value_or (0.0), -6.5, 1e-5);
    EXPECT_FALSE (plugin->valueForText (id ("CUTOFF"), "").has_value());

    for (const auto& want : ExpectedParameters::all())
    {
        if (want.isChoice())
            continue;

        for (const double position : { 0.0, 0.13, 0.5, 0.77, 1.0 })
        {
            const auto plain = want.start + position * (want.end - want.start);
            SCOPED_TRACE (std::string (want.id) + " at " + std::to_string (plain));

            const auto shown = plugin->text (id (want.id), plain);
            ASSERT_TRUE (shown.has_value());

            if (*want.label != 0)
                EXPECT_NE (shown->find (want.label), std::string::npos);

            const auto readBack = plugin->valueForText (id (want.id), *shown);
            ASSERT_TRUE (readBack.has_value());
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
    EXPECT_FALSE (params->get_info (plugin->clap(), 20, &info));

    const clap_id unknown = 12345;
    double value = 0.0;
    char display[64] {};
    EXPECT_FALSE (params->get_value (plugin->clap(), unknown, &value));
    EXPECT_FALSE (params->value_to_text (plugin->clap(), unknown, 0.0, display, sizeof (display)));
    EXPECT_FALSE (params->text_to_value (plugin->clap(), unknown, "1", &value));
}
