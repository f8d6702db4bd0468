/*
 * Checks what the processor reports to a host: its fixed answers about name, MIDI, tail and
 * programs, and the three stereo buses it declares. It also checks which bus layouts it accepts,
 * that setBusesLayout lets a host narrow or disable the sidechain but keeps the old layout when a
 * request is refused, and that the factory function returns this processor type. Each test builds
 * its own processor, so no state passes between tests. The local layout helper turns lists of
 * channel sets into BusesLayout values.
 */
#include "engine/ZeltoAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// Buses are added in the order given, so input index 0 is the main input and index 1 the
// sidechain. An empty list gives no bus on that side, which the layout table uses for its
// missing-bus rows.
juce::AudioProcessor::BusesLayout layout (std::vector<Set> inputs, std::vector<Set> outputs)
{
    juce::AudioProcessor::BusesLayout l;
    for (auto& s : inputs)
        l.inputBuses.add (s);
    for (auto& s : outputs)
        l.outputBuses.add (s);
    return l;
}
} // namespace

TEST (ProcessorIdentity, AnswersTheHostsQuestions)
{
    ZeltoAudioProcessor processor;

    EXPECT_EQ (processor.getName(), juce::String ("Zelto"));
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // The single program has an empty name, and asking for index 5, beyond the one program, also
    // gives an empty string rather than failing.
    EXPECT_EQ (processor.getProgramName (0), juce::String());
    EXPECT_EQ (processor.getProgramName (5), juce::String());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);

    // Both the switch to program 3 and the rename must be ignored: the current program stays 0 and
    // its name stays empty.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String());
}

TEST (ProcessorIdentity, DeclaresInputSidechainAndOutputBuses)
{
    ZeltoAudioProcessor processor;

    // ASSERT rather than EXPECT, because the getBus calls below dereference the result and would
    // crash on a missing bus.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);

    EXPECT_EQ (processor.getBus (true, 0)->getName(), juce::String ("Input"));
    EXPECT_EQ (processor.getBus (true, 1)->getName(), juce::String ("Sidechain"));
    EXPECT_EQ (processor.getBus (false, 0)->getName(), juce::String ("Output"));

    for (auto* bus : { processor.getBus (true, 0), processor.getBus (true, 1), processor.getBus (false, 0) })
    {
        EXPECT_EQ (bus->getDefaultLayout(), Set::stereo());
        EXPECT_TRUE (bus->isEnabledByDefault());
    }

    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST (ProcessorIdentity, AcceptsStereoMainBusesWithAnUpToStereoSidechain)
{
    struct Case
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool supported;
    };

    // Main input and output must both be stereo. A sidechain may be absent, disabled, mono or
    // stereo, and any wider sidechain is refused, as is a missing or disabled main bus.
    const Case cases[] = {
        { "no side-chain bus", layout ({ Set::stereo() }, { Set::stereo() }), true },
        { "disabled side-chain", layout ({ Set::stereo(), Set::disabled() }, { Set::stereo() }), true },
        { "mono side-chain", layout ({ Set::stereo(), Set::mono() }, { Set::stereo() }), true },
        { "stereo side-chain", layout ({ Set::stereo(), Set::stereo() }, { Set::stereo() }), true },
        { "5.1 side-chain", layout ({ Set::stereo(), Set::create5point1() }, { Set::stereo() }), false },
        { "quad side-chain", layout ({ Set::stereo(), Set::quadraphonic() }, { Set::stereo() }), false },
        { "mono main input", layout ({ Set::mono(), Set::stereo() }, { Set::stereo() }), false },
        { "mono main input, no side-chain", layout ({ Set::mono() }, { Set::stereo() }), false },
        { "mono main output", layout ({ Set::stereo(), Set::stereo() }, { Set::mono() }), false },
        { "disabled main input", layout ({ Set::disabled(), Set::stereo() }, { Set::stereo() }), false },
        { "no main input bus", layout ({}, { Set::stereo() }), false },
        { "no output bus", layout ({ Set::stereo() }, {}), false },
        { "5.1 main output", layout ({ Set::stereo() }, { Set::create5point1() }), false },
    };

    ZeltoAudioProcessor processor;

    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.supported) << c.what;
}

TEST (ProcessorIdentity, HostCanDisableOrNarrowTheSidechain)
{
    ZeltoAudioProcessor processor;

    // The channel count of input bus 1 follows the accepted layout: 1 for a mono sidechain, then 0
    // once it is disabled.
    EXPECT_TRUE (processor.setBusesLayout (layout ({ Set::stereo(), Set::mono() }, { Set::stereo() })));
    EXPECT_EQ (processor.getChannelCountOfBus (true, 1), 1);

    EXPECT_TRUE (processor.setBusesLayout (layout ({ Set::stereo(), Set::disabled() }, { Set::stereo() })));
    EXPECT_EQ (processor.getChannelCountOfBus (true, 1), 0);

    // A mono main input is refused, and the refusal leaves the previous layout in place, so the
    // main input still reports 2 channels.
    EXPECT_FALSE (processor.setBusesLayout (layout ({ Set::mono(), Set::stereo() }, { Set::stereo() })));
    EXPECT_EQ (processor.getChannelCountOfBus (true, 0), 2);
}

TEST (ProcessorIdentity, FactoryFunctionCreatesTheProcessor)
{
    // The unique_ptr takes ownership of the processor createPluginFilter returns. The 20
    // parameters match the child count the state tests expect in a saved tree.
    std::unique_ptr<juce::AudioProcessor> created (createPluginFilter());
    ASSERT_NE (dynamic_cast<ZeltoAudioProcessor*> (created.get()), nullptr);
    EXPECT_EQ (created->getParameters().size(), 20);
}
