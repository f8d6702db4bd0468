#pragma once

#include "clap/wrapper/ClapApi.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace ClapTestHost
{
// A state stream into memory that takes at most maxChunk bytes per call, as some hosts' streams
// do; failing makes every write report an error.
class MemoryOutputStream
{
public:
    explicit MemoryOutputStream (size_t maxChunk = std::numeric_limits<size_t>::max(), bool failing = false);

    const clap_ostream_t* stream() const noexcept { return &clapStream; }
    const std::vector<unsigned char>& bytes() const noexcept { return data; }
    int calls = 0;

private:
    static int64_t write (const clap_ostream_t*, const void* buffer, uint64_t size);

    std::vector<unsigned char> data;
    size_t maxChunk;
    bool failing;
    clap_ostream_t clapStream {};
};

// A state stream from memory that returns at most maxChunk bytes per call; failAt makes the
// read that would pass that offset report an error.
class MemoryInputStream
{
public:
    explicit MemoryInputStream (std::vector<unsigned char> bytes,
                                size_t maxChunk = std::numeric_limits<size_t>::max(),
                                size_t failAt = std::numeric_limits<size_t>::max());

    const clap_istream_t* stream() const noexcept { return &clapStream; }
    int calls = 0;

private:
    static int64_t read (const clap_istream_t*, void* buffer, uint64_t size);

    std::vector<unsigned char> data;
    size_t position = 0;
    size_t maxChunk;
    size_t failAt;
    clap_istream_t clapStream {};
};
} // namespace ClapTestHost
