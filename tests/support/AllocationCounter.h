// Counts the program's heap allocations through operator new, and makes one of them fail.
#pragma once

// Allocations through global operator new since the program started. Linking
// karvo_test_allocations replaces operator new and delete for the whole program, so only a
// test binary of its own links it.
long AllocationCount();

// Makes the N-th allocation from now on (1: the next) throw std::bad_alloc, once; 0 makes none
// fail.
void FailAllocation(long N);
// Whether the allocation that FailAllocation chose has failed.
bool AllocationFailed();
