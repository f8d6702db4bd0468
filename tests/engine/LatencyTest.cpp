/*
 * Checks how the processor reports and announces the latency of its oversampling choice. A change
 * made on the message thread updates getLatencySamples at once. A change made on another thread
 * waits until the message loop runs, and pending changes collapse into one announcement of the
 * factor then in force, or none if nothing changed. LatencyCounter counts the latencyChanged
 * announcements a listener receives.
 */
#include "support/EngineSetups.h"
#include "support/ProcessorHelpers.h"

#include <gtest/gtest.h>
#include <thread>

using namespace ProcessorHelpers;
using namespace EngineSetups;

namespace
{
struct LatencyCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
            ++announcements;
    }

    int announcements = 0;
};

struct PreparedProcessor : ::testing::Test
{
    PreparedProcessor()
    {
        processor.prepareToPlay (48000.0, 512);
        // Registered after prepareToPlay, so any announcement made by the prepare is not counted.
        processor.addListener (&counter);
    }

    // Unregisters before the members are destroyed (the counter goes first), so the processor
    // never holds a destroyed listener.
    ~PreparedProcessor() override { processor.removeListener (&counter); }

    void setOversamplingOnAnotherThread (float choice)
    {
        std::thread host ([this, choice]
                          { setPlain (processor, "OVERSAMPLING", choice); });
        // Joining makes the parameter change complete before the test goes on, leaving only the
        // deferred latency update for the message loop.
        host.join();
    }

    ZeltoAudioProcessor processor;
    LatencyCounter counter;
};
} // namespace

TEST_F (PreparedProcessor, OnTheMessageThreadTheLatencyChangesAtOnce)
{
    EXPECT_EQ (processor.getLatencySamples(), 0);

    for (int choice : { 1, 2, 0, 2, 1 })
    {
        setPlain (processor, "OVERSAMPLING", (float) choice);
        EXPECT_EQ (processor.getLatencySamples(), latencyFor[choice]) << "choice " << choice;
    }

    // Each choice differs from the one before (0 → 1 → 2 → 0 → 2 → 1), so all five switches
    // announce.
    EXPECT_EQ (counter.announcements, 5);
}

TEST_F (PreparedProcessor, OffTheMessageThreadTheLatencyChangesWhenTheMessageLoopRuns)
{
    for (int choice : { 1, 2, 0 })
    {
        const auto before = processor.getLatencySamples();
        setOversamplingOnAnotherThread ((float) choice);
        EXPECT_EQ (processor.getLatencySamples(), before) << "not before the message thread runs";

        pumpMessages();
        EXPECT_EQ (processor.getLatencySamples(), latencyFor[choice]) << "choice " << choice;
    }

    EXPECT_EQ (counter.announcements, 3);
}

TEST_F (PreparedProcessor, ChangesThatCancelOutBeforeTheUpdateAnnounceNothing)
{
    setOversamplingOnAnotherThread (2.0f);
    setOversamplingOnAnotherThread (0.0f);
    pumpMessages();

    // Switching to 2 and then back to 0 leaves the factor where it began, so the update finds the
    // latency unchanged.
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (counter.announcements, 0);
}

TEST_F (PreparedProcessor, SeveralChangesCollapseIntoOneAnnouncementOfTheLatest)
{
    setOversamplingOnAnotherThread (1.0f);
    setOversamplingOnAnotherThread (2.0f);
    pumpMessages();

    // Choice 2 reads 6 samples; only that latest figure is announced, never choice 1's.
    EXPECT_EQ (processor.getLatencySamples(), 6);
    EXPECT_EQ (counter.announcements, 1);
}

TEST_F (PreparedProcessor, ReselectingTheCurrentFactorAnnouncesNothing)
{
    setPlain (processor, "OVERSAMPLING", 1.0f);
    ASSERT_EQ (counter.announcements, 1);

    // An update is queued for the factor already reported, then the same factor is set again from
    // another thread. The latency stays at 4 and the count stays at one.
    processor.queueLatencyUpdateForCurrentOversampling();
    setOversamplingOnAnotherThread (1.0f);
    pumpMessages();

    EXPECT_EQ (processor.getLatencySamples(), 4);
    EXPECT_EQ (counter.announcements, 1);
}

TEST_F (PreparedProcessor, RestoringAStateAnnouncesItsOversamplingLatency)
{
    ZeltoAudioProcessor source;
    setPlain (source, "OVERSAMPLING", 2.0f);
    const auto block = saveState (source);

    std::thread loader ([&]
                        { restoreState (processor, block); });
    loader.join();
    pumpMessages();

    EXPECT_EQ (processor.getLatencySamples(), 6);
}

TEST (Latency, PrepareAnnouncesTheLatencyOfTheSelectedFactor)
{
    for (int choice : { 0, 1, 2 })
    {
        ZeltoAudioProcessor processor;
        setPlain (processor, "OVERSAMPLING", (float) choice);
        processor.prepareToPlay (44100.0, 256);
        EXPECT_EQ (processor.getLatencySamples(), latencyFor[choice]) << "choice " << choice;
    }
}

TEST (Latency, IsRightEvenBeforeTheFirstPrepare)
{
    for (int choice : { 1, 2, 0 })
    {
        ZeltoAudioProcessor processor;
        setPlain (processor, "OVERSAMPLING", (float) choice);
        EXPECT_EQ (processor.getLatencySamples(), latencyFor[choice]) << "choice " << choice;
    }
}

TEST (Latency, IsZeroAfterConstruction)
{
    ZeltoAudioProcessor processor;
    EXPECT_EQ (processor.getLatencySamples(), 0);
    pumpMessages();
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

// A factor switched on another thread while the message thread announces must never leave the
// host with the figure of a factor no longer in force, however the two interleave.
TEST_F (PreparedProcessor, AnnouncementsRacingWithSwitchesEndAtTheLatencyOfTheFactorInForce)
{
    juce::Random random (0x2a);

    for (int round = 0; round < 300; ++round)
    {
        std::atomic<bool> done { false };
        const auto finalChoice = random.nextInt (3);
        // Each round's switches come from a seed drawn from the outer generator, so every round
        // replays the same way.
        const auto seed = random.nextInt64();

        std::thread automation ([&]
                                {
            juce::Random flips (seed);
            for (int i = 0; i < 200; ++i)
                setPlain (processor, "OVERSAMPLING", (float) flips.nextInt (3));
            setPlain (processor, "OVERSAMPLING", (float) finalChoice);
            done = true; });

        while (! done)
        {
            processor.queueLatencyUpdateForCurrentOversampling();
            // While the switches run, the message thread repeatedly queues an update and runs any
            // pending one at once, so its reads of the factor interleave with the writes.
            processor.handleUpdateNowIfNeeded();
        }

        automation.join();

        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        // Updates still queued by the last switches are delivered by pumping until the figure
        // matches, for at most 30 seconds.
        while (processor.getLatencySamples() != latencyFor[finalChoice] && juce::Time::getMillisecondCounter() < deadline)
            pumpMessages (10);

        ASSERT_EQ (processor.getLatencySamples(), latencyFor[finalChoice]) << "round " << round;
    }
}

// The restore announces the latency itself: a restored factor equal to the current one does not
// reach the processor's parameter listener.
TEST_F (PreparedProcessor, RestoringAStateOfTheCurrentFactorAnnouncesItsLatencyAtOnce)
{
    ZeltoAudioProcessor source;
    setPlain (source, "OVERSAMPLING", 2.0f);
    const auto block = saveState (source);

    // Switched by the host on its own thread; the announcement is still waiting for the message loop.
    setOversamplingOnAnotherThread (2.0f);
    // Still 0, because the update for the switch has not been delivered yet.
    ASSERT_EQ (processor.getLatencySamples(), 0);

    restoreState (processor, block);
    EXPECT_EQ (processor.getLatencySamples(), 6);
}
