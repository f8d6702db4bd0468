#pragma once

#include <atomic>
#include <functional>
#include <thread>

/** While it lives, JUCE's message thread is a thread of its own that dispatches messages, as a host's main thread
    does beside its audio thread: the calling thread then runs as the host's audio thread does, and what the
    framework and the editor leave for the message thread runs elsewhere. atStart runs there before the first
    message, atEnd after the last; then the calling thread becomes the message thread again. */
class MessageThreadElsewhere
{
public:
    MessageThreadElsewhere (std::function<void()> atStart, std::function<void()> atEnd);
    ~MessageThreadElsewhere();

    MessageThreadElsewhere (const MessageThreadElsewhere&) = delete;
    MessageThreadElsewhere& operator= (const MessageThreadElsewhere&) = delete;

private:
    std::function<void()> atEnd;
    std::atomic<bool> started { false }, stopping { false };
    std::thread thread;
};
