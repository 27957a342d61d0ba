/*
 * Keeps a table of distinct band images, so that a band of several colours can be recorded by an
 * index. Compose paints a span over what a band recorded and names the result; RunAt reads runs of
 * equal pixels back from such a name.
 */
#include "BandPatterns_p.h"

#include "../raster/Raster_p.h"
#include "BandedTarget_p.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace karvo {

static_assert(TBandPatterns::Width == TBandedTarget::BandWidth);

namespace {

std::atomic<std::size_t> First{std::size_t(4) << 20};

} // namespace

std::size_t TBandPatterns::KeptFrom() {
    return First.load(std::memory_order_relaxed);
}

void TBandPatterns::KeepFrom(std::size_t Pixels) {
    First.store(Pixels, std::memory_order_relaxed);
}

void TBandPatterns::Clear() const {
    if (!FArea) return;
    // The old pixels may stay: with a zero count and empty slots nothing leads to them.
    FArea[0] = 0;
    std::fill_n(Slots(), 2 * FCapacity, 0u);
}

TBandRecord TBandPatterns::Compose(TBandRecord Was, int BandWidth, int L, int R, TPixel P) const {
    // Pixels past the end of a short band stay zero, so equal bands hash and compare equal over
    // the full Width.
    TPixel Band[Width] = {};
    if (Was.IsPattern())
        std::copy_n(Pixels(Was), Width, Band);
    else
        Raster::FillShort(Band, std::size_t(BandWidth), Was.AsColour());
    Raster::FillShort(Band + L, std::size_t(R - L), P);
    if (std::all_of(Band + 1, Band + BandWidth, [&](TPixel Q) { return Q == Band[0]; }))
        return TBandRecord::Colour(Band[0]);
    std::uint64_t Hash = 0;
    for (const TPixel Q : Band)
        Hash = (Hash ^ Q) * 0x100000001B3u;
    // Masking replaces a modulus, which needs 2 * FCapacity to be a power of two.
    const std::size_t Mask = 2 * FCapacity - 1;
    std::uint32_t* Slot = Slots();
    // The table is at most half full, so the probe always ends at an empty slot.
    std::size_t I = std::size_t(Hash ^ (Hash >> 29)) & Mask;
    for (; Slot[I] != 0; I = (I + 1) & Mask) {
        const TBandRecord Name = TBandRecord::Pattern(Slot[I] - 1);
        if (std::memcmp(Pixels(Name), Band, sizeof Band) == 0) return Name;
    }
    // Not kept yet: a new pattern in that slot, while there is room.
    const std::uint32_t Index = FArea[0];
    // When the table is full no pattern is made, though ones already kept are still found above.
    if (Index == FCapacity) return TBandRecord::Written();
    ++FArea[0];
    std::copy_n(Band, Width, FArea + 1 + std::size_t(Index) * Width);
    // Stored plus one, since 0 marks an empty slot: pattern 0 is kept as 1.
    Slot[I] = Index + 1;
    return TBandRecord::Pattern(Index);
}

TBandPatterns::TRun TBandPatterns::RunAt(TBandRecord Name, int X, int End) const {
    const TPixel* Q = Pixels(Name);
    int I = X + 1;
    while (I < End && Q[I] == Q[X])
        ++I;
    return {I, Q[X]};
}

} // namespace karvo
