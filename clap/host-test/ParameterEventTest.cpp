/*
 * Checks how the plug-in applies parameter value events from a host, both inside a processed block
 * and through a flush while it is not processing. The event fixture activates the plug-in at 48
 * kHz with blocks of up to 512 frames and gives it separate buffers. processWith runs one
 * 256-frame block of noise with the given events through those buffers. The tests then read the
 * values back, pinning down which events apply, which are dropped, where out-of-range values land,
 * and that the host's own changes produce no output events.
 */
#include "ProcessBuffers.h"
#include "ZeltoClap.h"

#include <cstdint>

using namespace ClapTestHost;

namespace
{
// One block of noise with the given events, on the audio thread.
OutputEvents processWith (HostedPlugin& plugin, ProcessBuffers& buffers, const InputEvents& events, uint32_t frames = 256)
{
    // A fixed seed gives every call the same noise, so runs repeat exactly.
    std::mt19937 random (7);
    OutputEvents out;
    buffers.fillInputsWithNoise (random, frames, 0.5f);
    // The block has steady time 0 and no transport; the default of 256 frames stays within the 512
    // that the buffers and the activation allow.
    const auto block = buffers.block (frames, 0, nullptr, events, out);
    EXPECT_EQ (plugin.process (block), CLAP_PROCESS_CONTINUE);
    return out;
}
} // namespace

class ZeltoClapEventTest : public ZeltoClapTest
{
protected:
    void SetUp() override
    {
        ZeltoClapTest::SetUp();
        // The buffers are sized to the same 512-frame maximum that is passed to activate, so any
        // block up to that length fits both.
        ASSERT_TRUE (plugin->activate (48000.0, 512));
        buffers = std::make_unique<ProcessBuffers> (*plugin, 512, false);
    }

    std::unique_ptr<ProcessBuffers> buffers;
};

TEST_F (ZeltoClapEventTest, ValueEventsInABlockAreAppliedWithTheLastOneWinning)
{
    InputEvents events;
    // The offsets 0 to 255 span the whole 256-frame block. CUTOFF comes twice, so 5000 at frame 0
    // must give way to 7000 at frame 100.
    events.addParameterValue (id ("CUTOFF"), 5000.0, 0);
    events.addParameterValue (id ("DRIVE"), 6.0, 10);
    events.addParameterValue (id ("CUTOFF"), 7000.0, 100);
    events.addParameterValue (id ("SLOPE"), 1.0, 255);

    const auto out = processWith (*plugin, *buffers, events);

    EXPECT_EQ (plugin->value (id ("CUTOFF")), 7000.0);
    EXPECT_NEAR (plugin->value (id ("DRIVE")).value_or (0.0), 6.0, 1e-5);
    EXPECT_EQ (plugin->value (id ("SLOPE")), 1.0);

    // The host's own changes are not sent back to it.
    EXPECT_TRUE (out.parameterEvents().empty());
    // A zero count shows the plug-in did not ask the host for a flush in response either.
    EXPECT_EQ (plugin->host().flushRequests.load(), 0);
}

TEST_F (ZeltoClapEventTest, EventsOfOtherNamespacesAndUnknownParametersAreIgnored)
{
    // The state is saved first; an ignored event must leave the saved state equal, not just leave
    // CUTOFF alone.
    const auto before = plugin->saveState();

    InputEvents events;
    // The same CUTOFF event in a space other than the core one, then an identifier no parameter
    // has, then the reserved invalid identifier.
    events.addParameterValue (id ("CUTOFF"), 5000.0, 0, 0x7e57);
    events.addParameterValue (12345, 0.5, 0);
    events.addParameterValue (CLAP_INVALID_ID, 0.5, 0);
    processWith (*plugin, *buffers, events);

    // 1000 is what CUTOFF holds before any event here; an event that slipped through would have
    // set 5000.
    EXPECT_EQ (plugin->value (id ("CUTOFF")), 1000.0);
    EXPECT_EQ (plugin->saveState(), before);
}

TEST_F (ZeltoClapEventTest, CookiesFromTheParameterInfoAddressTheParameter)
{
    const auto infos = plugin->parameterInfos();
    // Indices 0 and 3 are taken as CUTOFF and DRIVE in the listed order.
    const auto& cutoff = infos.at (0);
    const auto& drive = infos.at (3);

    InputEvents events;
    events.addParameterValue (cutoff.id, 3000.0, 0, CLAP_CORE_EVENT_SPACE_ID, cutoff.cookie);
    // A cookie that belongs to another parameter does not redirect the event.
    events.addParameterValue (drive.id, -3.0, 0, CLAP_CORE_EVENT_SPACE_ID, cutoff.cookie);
    processWith (*plugin, *buffers, events);

    EXPECT_EQ (plugin->value (cutoff.id), 3000.0);
    EXPECT_NEAR (plugin->value (drive.id).value_or (0.0), -3.0, 1e-5);
}

// A cookie that is not the address of a parameter's own entry (inside one, or past the end of
// the table) is never read through: the identifier names the parameter, as for an event without
// a cookie, whether the event comes with a block or with a flush.
TEST_F (ZeltoClapEventTest, ACookieThatIsNoParametersOwnLeavesTheIdentifierToDecide)
{
    const auto infos = plugin->parameterInfos();
    const auto& cutoff = infos.at (0);
    const auto& drive = infos.at (3);
    // Cookies are turned into plain integers so that offsets can be added to them.
    const auto address = [] (const void* cookie)
    { return reinterpret_cast<std::uintptr_t> (cookie); };
    // The distance between the first two cookies is taken as the size of one table entry; the
    // cases below step into or past entries by fractions or multiples of it.
    const auto entrySize = address (infos.at (1).cookie) - address (cutoff.cookie);

    struct Case
    {
        const char* what;
        void* cookie;
    };

    // Each case points where no parameter's own entry begins, so the plug-in can only fall back on
    // the identifier.
    const Case cases[] = {
        { "one byte into Cutoff's", reinterpret_cast<void*> (address (cutoff.cookie) + 1) },
        { "half-way into Cutoff's", reinterpret_cast<void*> (address (cutoff.cookie) + entrySize / 2) },
        { "where one more parameter would follow the last", reinterpret_cast<void*> (address (infos.back().cookie) + entrySize) },
    };

    // Each pass raises both values, taking CUTOFF from 200 to 700 and DRIVE from -9 to -4 over the
    // six passes. A pass that ignored its events would keep the previous pass's value and fail.
    double cutoffValue = 100.0;
    double driveValue = -10.0;

    for (const auto& [what, cookie] : cases)
    {
        for (const bool throughFlush : { false, true })
        {
            SCOPED_TRACE (std::string (what) + (throughFlush ? ", flushed" : ", processed"));
            cutoffValue += 100.0;
            driveValue += 1.0;

            InputEvents events;
            events.addParameterValue (cutoff.id, cutoffValue, 0, CLAP_CORE_EVENT_SPACE_ID, cookie);
            events.addParameterValue (drive.id, driveValue, 0, CLAP_CORE_EVENT_SPACE_ID, cookie);

            if (throughFlush)
            {
                // The output events of a flush are not checked here, only the values the flush
                // leaves.
                OutputEvents out;
                plugin->flush (events, out);
            }
            else
            {
                processWith (*plugin, *buffers, events);
            }

            EXPECT_EQ (plugin->value (cutoff.id), cutoffValue);
            EXPECT_NEAR (plugin->value (drive.id).value_or (0.0), driveValue, 1e-5);
        }
    }
}

TEST_F (ZeltoClapEventTest, ValuesOutsideTheRangeAreClampedAndNonNumbersIgnored)
{
    InputEvents events;
    // 1e9 lies far above CUTOFF's top and -5 below RESONANCE's bottom, so both land on the nearest
    // end of their range.
    events.addParameterValue (id ("CUTOFF"), 1.0e9, 0);
    events.addParameterValue (id ("RESONANCE"), -5.0, 0);
    events.addParameterValue (id ("DRIVE"), std::numeric_limits<double>::quiet_NaN(), 0);
    events.addParameterValue (id ("OUTPUT"), std::numeric_limits<double>::infinity(), 0);
    processWith (*plugin, *buffers, events);

    EXPECT_EQ (plugin->value (id ("CUTOFF")), 20000.0);
    EXPECT_NEAR (plugin->value (id ("RESONANCE")).value_or (0.0), 0.1, 1e-6);
    // 0.0 is what DRIVE and OUTPUT held before; infinity is dropped like NaN rather than clamped
    // to OUTPUT's top.
    EXPECT_EQ (plugin->value (id ("DRIVE")), 0.0);
    EXPECT_EQ (plugin->value (id ("OUTPUT")), 0.0);
}

// This test uses the plain fixture, so the plug-in is not active when the first flush arrives; the
// events carry no time offset.
TEST_F (ZeltoClapTest, FlushAppliesChangesWhileTheHostIsNotProcessing)
{
    InputEvents events;
    OutputEvents out;
    events.addParameterValue (id ("LFO_WAVEFORM"), 4.0);
    events.addParameterValue (id ("ENV_RELEASE"), 500.0);
    plugin->flush (events, out);

    EXPECT_EQ (plugin->value (id ("LFO_WAVEFORM")), 4.0);
    EXPECT_EQ (plugin->value (id ("ENV_RELEASE")), 500.0);
    EXPECT_EQ (out.size(), 0u);

    // A second flush after activating with other settings must still apply, and it reuses the same
    // output list.
    ASSERT_TRUE (plugin->activate (96000.0, 1024));
    events.clear();
    events.addParameterValue (id ("ENV_RELEASE"), 50.0);
    plugin->flush (events, out);
    EXPECT_EQ (plugin->value (id ("ENV_RELEASE")), 50.0);
}
