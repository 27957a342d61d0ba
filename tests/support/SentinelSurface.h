// A view surrounded by sentinel pixels, to catch any write outside the surface.
#pragma once

#include <karvo/platform/Surface.h>

#include <cstddef>
#include <optional>
#include <vector>

// Width x Height pixels inside memory that holds a ring of Ring sentinel pixels around them.
class TSentinelSurface {
public:
    TSentinelSurface(int Width, int Height, int Ring, karvo::TPixel Sentinel);
    TSentinelSurface(const TSentinelSurface&) = delete;
    TSentinelSurface& operator=(const TSentinelSurface&) = delete;

    karvo::TSurface& Surface() { return FSurface; }
    // The first pixel of the ring, row by row and in the surface's coordinates, that no
    // longer holds the sentinel; the surface's colours are written out first.
    std::optional<karvo::TPoint> FirstWrittenOutside();

private:
    int FWidth, FHeight, FRing;
    std::ptrdiff_t FStride;
    karvo::TPixel FSentinel;
    std::vector<karvo::TPixel> FMemory;
    karvo::TSurface FSurface;
};
