/*
 * Adapts in-memory byte vectors to CLAP's state stream callbacks. Each object stores itself in the
 * stream's ctx, and the static callbacks cast ctx back to reach its bytes, call counter and
 * limits. Writes append at most maxChunk bytes per call; reads copy from a cursor and give -1 once
 * a read would pass failAt.
 */
#include "MemoryStreams.h"

#include <algorithm>
#include <cstring>

namespace ClapTestHost
{
MemoryOutputStream::MemoryOutputStream (size_t maxChunkIn, bool failingIn)
    : maxChunk (maxChunkIn), failing (failingIn)
{
    clapStream.ctx = this;
    clapStream.write = write;
}

int64_t MemoryOutputStream::write (const clap_ostream_t* stream, const void* buffer, uint64_t size)
{
    auto& self = *static_cast<MemoryOutputStream*> (stream->ctx);
    ++self.calls;

    if (self.failing)
        return -1;

    // Example: a 10-byte write with maxChunk 4 stores and reports 4 bytes.
    const auto count = (size_t) std::min<uint64_t> (size, self.maxChunk);
    const auto* bytes = static_cast<const unsigned char*> (buffer);
    self.data.insert (self.data.end(), bytes, bytes + count);
    return (int64_t) count;
}

MemoryInputStream::MemoryInputStream (std::vector<unsigned char> bytes, size_t maxChunkIn, size_t failAtIn)
    : data (std::move (bytes))
    , maxChunk (maxChunkIn)
    , failAt (failAtIn)
{
    clapStream.ctx = this;
    clapStream.read = read;
}

int64_t MemoryInputStream::read (const clap_istream_t* stream, void* buffer, uint64_t size)
{
    auto& self = *static_cast<MemoryInputStream*> (stream->ctx);
    ++self.calls;

    const auto count = (size_t) std::min<uint64_t> ({ size, (uint64_t) self.maxChunk, (uint64_t) (self.data.size() - self.position) });

    // Example: 10 bytes, failAt 6, position 4, request 4: count is 4 and 4 + 4 exceeds 6, so -1 is
    // returned and the position stays.
    if (self.position + count > self.failAt || (count == 0 && self.position >= self.failAt))
        return -1;

    if (count > 0)
        std::memcpy (buffer, self.data.data() + self.position, count);

    self.position += count;
    return (int64_t) count;
}
} // namespace ClapTestHost
