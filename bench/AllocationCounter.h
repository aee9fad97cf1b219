#pragma once
#include <atomic>
#include <cstddef>

// Counts heap allocations made through operator new in the program that includes
// AllocationCounter.cpp-style definitions (see CountingNew.h).
namespace zd::bench {
inline std::atomic<long long> allocationCount{0};

struct AllocationScope {
    long long start = allocationCount.load();
    long long Count() const { return allocationCount.load() - start; }
};
}  // namespace zd::bench
