// The audio buses and layouts a host negotiates with Zelto.vst3.

#include "HostedZelto.h"

namespace
{
// Returns false from the fixture's prepareOnSetUp hook, so set-up skips its prepare step for these
// layout queries.
class ZeltoBusTest : public HostedZeltoTest
{
protected:
    bool prepareOnSetUp() const override { return false; }
};

struct ExpectedBus
{
    bool isInput;
    int index;
    const char* name;
};

// Each row names one bus the plug-in must offer, found by direction and index. Every row expects a
// stereo layout that is enabled by default.
const ExpectedBus expectedBuses[] {
    { true, 0, "Input" },
    { true, 1, "Sidechain" },
    { false, 0, "Output" },
};
} // namespace

TEST_F (ZeltoBusTest, OffersStereoInputSidechainAndOutputEnabledByDefault)
{
    // These are asserts rather than expects because the loop's getBus indices would point past the
    // buses if the counts were smaller.
    ASSERT_EQ (instance->getBusCount (true), 2);
    ASSERT_EQ (instance->getBusCount (false), 1);

    for (const auto& expected : expectedBuses)
    {
        SCOPED_TRACE (expected.name);
        auto* bus = instance->getBus (expected.isInput, expected.index);
        ASSERT_NE (bus, nullptr);

        EXPECT_EQ (bus->getName(), expected.name);
        EXPECT_EQ (bus->getCurrentLayout(), juce::AudioChannelSet::stereo());
        EXPECT_TRUE (bus->isEnabledByDefault());
    }
}

TEST_F (ZeltoBusTest, HasNoMidiInOrOut)
{
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
}

TEST_F (ZeltoBusTest, AcceptsStereoMainBusesWithAnyUsualSidechain)
{
    using Set = juce::AudioChannelSet;

    struct Case
    {
        const char* what;
        Set mainIn, sidechain, mainOut;
        bool supported;
    };

    // Each case builds a full layout of main input, side-chain and main output. Only a stereo main
    // pair passes, and the side-chain may be stereo, mono or disabled but not 5.1.
    const Case cases[] {
        { "stereo side-chain", Set::stereo(), Set::stereo(), Set::stereo(), true },
        { "mono side-chain", Set::stereo(), Set::mono(), Set::stereo(), true },
        { "side-chain off", Set::stereo(), Set::disabled(), Set::stereo(), true },
        { "mono main input", Set::mono(), Set::stereo(), Set::stereo(), false },
        { "mono main output", Set::stereo(), Set::stereo(), Set::mono(), false },
        { "5.1 side-chain", Set::stereo(), Set::create5point1(), Set::stereo(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.mainIn);
        layout.inputBuses.add (c.sidechain);
        layout.outputBuses.add (c.mainOut);

        // The case name is streamed so that a failure tells which layout broke.
        EXPECT_EQ (instance->checkBusesLayoutSupported (layout), c.supported) << c.what;
    }
}
