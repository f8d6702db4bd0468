#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace ClapTestHost
{
// A thread of its own for the plug-in's audio-thread calls, as a real host has: each job runs
// there while the calling (main) thread waits for it.
class AudioThread
{
public:
    AudioThread();
    ~AudioThread();

    AudioThread (const AudioThread&) = delete;
    AudioThread& operator= (const AudioThread&) = delete;

    void run (const std::function<void()>& job);

private:
    void loop();

    std::mutex mutex;
    std::condition_variable wake;
    const std::function<void()>* pending = nullptr;
    bool done = false;
    bool quit = false;
    std::thread thread;
};
} // namespace ClapTestHost
