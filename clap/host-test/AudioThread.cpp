/*
 * Runs each job on one dedicated thread marked as the host's audio thread. run hands the job over
 * by pointer under the mutex and blocks until loop sets done. So at most one job is in flight, and
 * the job outlives its use.
 */
#include "AudioThread.h"

#include "TestHost.h"

namespace ClapTestHost
{
AudioThread::AudioThread()
    : thread ([this]
              { loop(); }) {}

AudioThread::~AudioThread()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        quit = true;
    }

    wake.notify_all();
    thread.join();
}

void AudioThread::run (const std::function<void()>& job)
{
    std::unique_lock<std::mutex> lock (mutex);
    pending = &job;
    done = false;
    wake.notify_all();
    // The predicate guards against spurious wake-ups, and done was reset first so a previous job's
    // completion is not mistaken for this one.
    wake.wait (lock, [this]
               { return done; });
}

void AudioThread::loop()
{
    TestHost::markCurrentThreadAsAudioThread();
    std::unique_lock<std::mutex> lock (mutex);

    for (;;)
    {
        wake.wait (lock, [this]
                   { return quit || pending != nullptr; });

        if (pending != nullptr)
        {
            const auto* job = pending;
            // Pending is cleared before the job runs, so a later wake-up cannot run it twice.
            pending = nullptr;
            lock.unlock();
            (*job)();
            lock.lock();
            done = true;
            wake.notify_all();
            continue;
        }

        // Quit is checked after pending, so a job handed over before quit was set still runs.
        if (quit)
            return;
    }
}
} // namespace ClapTestHost
