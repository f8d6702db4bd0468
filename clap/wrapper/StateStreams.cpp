/*
 * Repeats CLAP's partial stream calls until every byte is written, or until reading reaches the
 * end of the stream.
 */
#include "clap/wrapper/StateStreams.h"

namespace ClapWrapper::StateStreams
{
bool writeAll (const clap_ostream_t& stream, const void* data, size_t size)
{
    if (stream.write == nullptr)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    size_t written = 0;

    while (written < size)
    {
        const auto result = stream.write (&stream, bytes + written, (uint64_t) (size - written));

        // A zero or negative result ends the write instead of looping forever. A count above what
        // was offered would push written past size.
        if (result <= 0 || (uint64_t) result > size - written)
            return false;

        written += (size_t) result;
    }

    return true;
}

bool readAll (const clap_istream_t& stream, juce::MemoryBlock& destination, size_t maxBytes)
{
    if (stream.read == nullptr)
        return false;

    // With false the stream writes from the start of destination, so earlier contents are replaced
    // rather than appended to.
    juce::MemoryOutputStream collected (destination, false);
    char chunk[4096];

    for (;;)
    {
        const auto result = stream.read (&stream, chunk, sizeof (chunk));

        if (result == 0)
            return true;

        if (result < 0 || (uint64_t) result > sizeof (chunk))
            return false;

        // Checked before appending, so the total never exceeds maxBytes. With 4096 bytes collected
        // and maxBytes 5000, another full chunk fails.
        if (collected.getDataSize() + (size_t) result > maxBytes)
            return false;

        collected.write (chunk, (size_t) result);
    }
}
} // namespace ClapWrapper::StateStreams
