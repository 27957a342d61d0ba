// Private to the canvas: clipped spans, rectangles and thin/wide pen lines shared by the
// drawing files. Coordinates are 64-bit so that no sum of two int coordinates overflows.
#pragma once

#include "Surface.h"
#include "Types.h"

#include <cstdint>

namespace Raster {

// The rows above/left (Lo) and below/right (Hi) of a pixel that a pen of this width covers:
// w x w centred, the extra row and column of an even width above and left.
struct TPenExtent {
    std::int64_t Lo = 0;
    std::int64_t Hi = 0;
};
inline TPenExtent PenExtent(int Width) {
    const std::int64_t W = Width < 1 ? 1 : Width;
    return {W / 2, W - 1 - W / 2};
}

// Fills [L, R) x [T, B) clipped to the surface; a fill of the whole surface only records a
// uniform colour.
void FillRect(TSurface& S, std::int64_t L, std::int64_t T, std::int64_t R, std::int64_t B,
              TPixel P);

// Paints what a pen of width PenWidth paints from A to B: every pixel of the 1-pixel line but
// B itself, each widened to the pen's square. Time is bounded by the surface's height, not by
// the line's length.
void StrokeLine(TSurface& S, TPoint A, TPoint B, int PenWidth, TPixel P);

} // namespace Raster
