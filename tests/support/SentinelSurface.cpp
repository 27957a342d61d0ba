/*
 * Lays a surface inside a larger block filled with one sentinel value, then scans the border for
 * pixels that changed.
 */
#include "tests/support/SentinelSurface.h"

using namespace karvo;

// With Width 4 and Ring 2 the stride is 8, and the surface starts at pixel 2 * 8 + 2 = 18.
TSentinelSurface::TSentinelSurface(int Width, int Height, int Ring, TPixel Sentinel)
    : FWidth(Width), FHeight(Height), FRing(Ring), FStride(Width + 2 * Ring), FSentinel(Sentinel),
      FMemory(std::size_t(FStride) * std::size_t(Height + 2 * Ring), Sentinel),
      FSurface(TPixmap{FMemory.data() + Ring * FStride + Ring, Width, Height, FStride}) {}

std::optional<TPoint> TSentinelSurface::FirstWrittenOutside() {
    FSurface.Pixels();
    for (int Y = 0; Y < FHeight + 2 * FRing; ++Y)
        for (int X = 0; X < FStride; ++X) {
            const bool Inside =
                X >= FRing && X < FRing + FWidth && Y >= FRing && Y < FRing + FHeight;
            // A stray write of the sentinel's own value goes unnoticed, so choose one the drawing
            // does not use.
            if (!Inside && FMemory[std::size_t(Y * FStride + X)] != FSentinel)
                return TPoint{X - FRing, Y - FRing};
        }
    return std::nullopt;
}
