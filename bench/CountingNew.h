/*
 * Replaces the global allocation operators with malloc and free, adding one to the shared
 * allocationCount on each new, failed ones included, so that an AllocationScope can take
 * differences. Deletes are not counted.
 */
#pragma once
// Include in exactly one source file of a benchmark program to count its allocations.
#include <cstdlib>
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <new>

#include "AllocationCounter.h"

void* operator new(std::size_t size) {
    ++zd::bench::allocationCount;
    // malloc(0) may return null, which would be thrown as bad_alloc.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++zd::bench::allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
