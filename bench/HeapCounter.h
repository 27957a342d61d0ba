// Counts heap allocations and file opens of this process while counting is switched on: the
// benchmark wraps the timed renders in a TCounting scope. malloc and the open family are
// replaced in this executable, so every library it loads is counted too.
#pragma once

#include <cstdint>

struct THeapCounts {
    // Allocations below LargeAllocation bytes: what a paint should not need.
    std::uint64_t Small = 0;
    // Allocations of LargeAllocation bytes or more: the bitmaps' pixel memory.
    std::uint64_t Large = 0;
    // Files opened, and among them font files.
    std::uint64_t Opens = 0;
    std::uint64_t FontOpens = 0;
};

constexpr std::uint64_t LargeAllocation = 64 * 1024;

// The counts since the start of the process.
THeapCounts HeapCounts();

class TCounting {
public:
    TCounting();
    ~TCounting();
    TCounting(const TCounting&) = delete;
    TCounting& operator=(const TCounting&) = delete;
};
