// Counts the program's heap allocations through operator new.
#pragma once

// Allocations through global operator new since the program started. Linking
// karvo_test_allocations replaces operator new and delete for the whole program, so only a
// test binary of its own links it.
long AllocationCount();
