/*
 * Moves JUCE's message thread onto a worker thread for this object's lifetime. The constructor
 * blocks until atStart has run there, and the destructor stops the loop, joins and gives the role
 * back to the caller.
 */
#include "MessageThreadElsewhere.h"

#include <juce_events/juce_events.h>

MessageThreadElsewhere::MessageThreadElsewhere (std::function<void()> atStart, std::function<void()> atEndIn)
    : atEnd (std::move (atEndIn))
{
    thread = std::thread ([this, atStart = std::move (atStart)]
                          {
        auto* messageManager = juce::MessageManager::getInstance();
        messageManager->setCurrentThreadAsMessageThread();

        if (atStart)
            atStart();

        started = true;

        // Dispatching in 5 ms slices lets the stop flag be seen soon after it is set.
        while (! stopping)
            messageManager->runDispatchLoopUntil (5);

        if (atEnd)
            atEnd(); });

    while (! started)
        std::this_thread::yield();
}

MessageThreadElsewhere::~MessageThreadElsewhere()
{
    stopping = true;
    thread.join();
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
}
