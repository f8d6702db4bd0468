#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Runs a call that must return (a restore of hostile data) on a thread of its own and waits for
// it up to the tests' one generous deadline of 30 s. A call still running then has hung: the
// program ends with the test named, as nothing could run after it.
inline void expectReturnsInTime (const std::function<void()>& call)
{
    struct Finish
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };

    auto finish = std::make_shared<Finish>();
    std::thread worker ([call, finish]
                        {
        call();
        const std::lock_guard<std::mutex> lock (finish->mutex);
        finish->finished = true;
        finish->done.notify_all(); });

    std::unique_lock<std::mutex> lock (finish->mutex);

    if (! finish->done.wait_for (lock, std::chrono::seconds (30), [&finish]
                                 { return finish->finished; }))
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf (stderr, "%s.%s: the call did not return within 30 s\n", test->test_suite_name(), test->name());
        std::_Exit (EXIT_FAILURE);
    }

    lock.unlock();
    worker.join();
}
