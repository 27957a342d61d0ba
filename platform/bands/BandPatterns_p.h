// Private to the banded target (BandedTarget_p.h): bands of a bitmap kept as a pattern, the band's
// pixels set aside once and named by the records of every row that holds them. A pen stroke
// down a bar's edge crosses a band on every row; kept as a pattern, the band is written once,
// with the rest of the picture when it is shown, and not at all where the memory is known to
// hold that pattern already, instead of being written out and stroked pass after pass down a
// column of memory.
#pragma once

#include "BandRecord_p.h"
#include <karvo/platform/Surface.h>

#include <cstddef>
#include <cstdint>

namespace karvo {

// A view of a bitmap block's pattern area: a count, Capacity patterns of Width pixels each (a
// shorter last band of a row uses the first ones, the rest are black), then a hash table of
// 2 Capacity slots (index + 1 of a pattern, 0 when empty). A band's record, or what is known
// of its memory, names a pattern by its index (TBandRecord::Pattern). Patterns are kept once each,
// so two bands hold the same pixels exactly when they name the same pattern; a pattern never
// changes, and the table lives with the block, as what is known of its memory does.
class TBandPatterns {
public:
    static constexpr int Width = 32; // TBandedTarget::BandWidth
    // How many patterns a block of Pixels pixels in Bands bands keeps: a power of two, enough
    // for the strokes of a paint and a small part of the block. None below KeptFrom() pixels.
    static std::size_t Capacity(std::size_t Pixels, std::size_t Bands) {
        if (Pixels < KeptFrom()) return 0;
        std::size_t N = 1;
        while (N < 2048 && 2 * N <= Bands / 16)
            N *= 2;
        return N;
    }
    static std::size_t Words(std::size_t Pixels, std::size_t Bands) {
        const std::size_t N = Capacity(Pixels, Bands);
        return N == 0 ? 0 : 1 + N * Width + 2 * N;
    }

    // Surfaces of fewer pixels keep no patterns: 16 MiB of them; a smaller surface stays in
    // the caches, where a band written out and stroked again costs less than its pattern.
    static std::size_t KeptFrom();
    // For the fuzzers, to reach patterns on small surfaces: called once, before the first
    // bitmap, since a block must keep the layout it was made with.
    static void KeepFrom(std::size_t Pixels);

    // Area is null (no patterns) or holds Capacity patterns, as Words says.
    TBandPatterns(std::uint32_t* Area, std::size_t Capacity)
        : FArea(Area), FCapacity(Area ? Capacity : 0) {}

    // Whether the block keeps patterns at all.
    bool Kept() const { return FCapacity != 0; }
    // Empties the table, when nothing names a pattern any more.
    void Clear() const;
    // Whether more than half the patterns are taken: time to clear the table where that is
    // cheap, before it fills.
    bool Crowded() const { return FArea && 2 * FArea[0] > FCapacity; }

    // The record of a band BandWidth pixels wide that reads as Was (a colour or a pattern) with
    // pixels [L, R) then set to P: a colour, a pattern, or Written when the table is full.
    TBandRecord Compose(TBandRecord Was, int BandWidth, int L, int R, TPixel P) const;

    // The pixels of the pattern Name names.
    const TPixel* Pixels(TBandRecord Name) const {
        return FArea + 1 + std::size_t(Name.PatternIndex()) * Width;
    }

    struct TRun {
        int End;
        TPixel Colour;
    };
    // The pixels from X on of the pattern Name names that have the colour of pixel X, up to
    // pixel End (exclusive).
    TRun RunAt(TBandRecord Name, int X, int End) const;

private:
    std::uint32_t* Slots() const { return FArea + 1 + FCapacity * Width; }

    std::uint32_t* FArea;
    std::size_t FCapacity;
};

} // namespace karvo
