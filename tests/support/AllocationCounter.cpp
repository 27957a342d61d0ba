/*
 * Replaces the global operator new and delete for the whole program with malloc and free, and
 * counts each request in one atomic counter. The request whose number equals the armed one throws
 * std::bad_alloc; later numbers are higher, so it fails once.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> Allocations{0};
// The count at which an allocation fails, or 0.
std::atomic<long> FailAt{0};
std::atomic<bool> Failed{false};

} // namespace

long AllocationCount() {
    return Allocations;
}

void FailAllocation(long N) {
    Failed = false;
    // Relative to the count so far: with 10 allocations made, N = 2 arms number 12.
    FailAt = N > 0 ? Allocations + N : 0;
}

bool AllocationFailed() {
    return Failed;
}

void* operator new(std::size_t Size) {
    const long Count = ++Allocations;
    if (Count == FailAt) {
        Failed = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would pass for exhausted memory here.
    if (void* P = std::malloc(Size ? Size : 1)) return P;
    throw std::bad_alloc();
}
void operator delete(void* P) noexcept {
    std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
    std::free(P);
}
