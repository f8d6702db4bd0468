// The host state path: any bytes given to setStateInformation, as they are when they start with
// the frame's magic, else framed as the framework frames a text. A refused block changes
// nothing; after any block, the state saved is the state in force, and reloads the same.

#include "engine/StoredXml.h"
#include "fuzz/StateChecks.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseJuce();
    FuzzSupport::deliverPendingMessages();

    if (size > (size_t) std::numeric_limits<int>::max() - 9)
        return 0;

    juce::MemoryBlock block;

    if (size >= 4 && std::memcmp (data, "VC2!", 4) == 0)
    {
        block.append (data, size);
    }
    else
    {
        const auto length = juce::ByteOrder::swapIfBigEndian ((uint32_t) size);
        block.append ("VC2!", 4);
        block.append (&length, 4);
        block.append (data, size);
        block.append ("", 1);
    }

    ZeltoAudioProcessor processor;
    processor.setStateInformation (block.getData(), (int) block.getSize());

    const auto xml = StoredXml::fromBinary (block.getData(), (int) block.getSize());

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("Parameters"))
    {
        StateChecks::requireUntouched (processor);
        return 0;
    }

    StateChecks::requireSavedAsInForce (processor);
    return 0;
}
