#pragma once

#include <cstddef>

// Counts the heap allocations made on the calling thread while a scope is open. The counting
// global operator new lives in AllocationCounter.cpp and is part of the unit-test binary only.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    std::size_t allocations() const;

private:
    std::size_t startCount;
};
