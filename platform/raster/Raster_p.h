// Private to the canvas: clipped spans, rectangles and thin/wide pen lines shared by the
// drawing files. Coordinates are 64-bit so that no sum of two int coordinates overflows.
#pragma once

#include <karvo/platform/Surface.h>
#include <karvo/platform/Types.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace karvo {

namespace Raster {

using i64 = std::int64_t;
using i128 = __int128;

// Floor and ceiling of N / D for D > 0; 64-bit division whenever the operands fit, since
// 128-bit division is a slow library call.
inline i128 FloorDiv(i128 N, i128 D) {
    if (N >= INT64_MIN && N <= INT64_MAX && D <= INT64_MAX) {
        const i64 N64 = static_cast<i64>(N), D64 = static_cast<i64>(D);
        const i64 Q = N64 / D64;
        return Q - (N64 % D64 != 0 && N64 < 0);
    }
    const i128 Q = N / D;
    return Q - (N % D != 0 && N < 0);
}
inline i128 CeilDiv(i128 N, i128 D) {
    return -FloorDiv(-N, D);
}

// Sets N pixels to V, four at a time: a plain loop of 32-bit stores is not vectorised at -O2.
// The last four end at the last pixel, overlapping those before, so no pixel is left over.
inline void FillShort(TPixel* P, std::size_t N, TPixel V) {
    typedef TPixel TQuad __attribute__((vector_size(16)));
    if (N < 4) {
        for (std::size_t I = 0; I < N; ++I)
            P[I] = V;
        return;
    }
    const TQuad Q = {V, V, V, V};
    for (std::size_t I = 0; I + 4 < N; I += 4)
        std::memcpy(P + I, &Q, sizeof Q);
    std::memcpy(P + N - 4, &Q, sizeof Q);
}

// Sets N pixels to V for a constant N, a multiple of four: a fixed run of stores, no loop.
template <std::size_t N> inline void FillFixed(TPixel* P, TPixel V) {
    static_assert(N % 4 == 0);
    typedef TPixel TQuad __attribute__((vector_size(16)));
    const TQuad Q = {V, V, V, V};
#pragma GCC unroll 16
    for (std::size_t I = 0; I < N; I += 4)
        std::memcpy(P + I, &Q, sizeof Q);
}

// As FillShort; long runs go to wmemset (wchar_t is a 32-bit unit here), which the C library
// dispatches to the widest stores the processor has.
inline void FillPixels(TPixel* P, std::size_t N, TPixel V) {
    static_assert(sizeof(wchar_t) == sizeof(TPixel));
    if (N >= 64) {
        std::wmemset(reinterpret_cast<wchar_t*>(P), static_cast<wchar_t>(V), N);
        return;
    }
    FillShort(P, N, V);
}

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

// A point in 64 bits: device coordinates of a canvas at a high ratio pass the 32-bit range.
struct TPoint64 {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    TPoint64() = default;
    TPoint64(std::int64_t AX, std::int64_t AY) : X(AX), Y(AY) {}
    TPoint64(TPoint P) : X(P.X), Y(P.Y) {}
};

// Fills [L, R) x [T, B) clipped to the surface; on a bitmap, a fill of the whole surface or of
// whole bands only records the colour.
void FillRect(TSurface& S, std::int64_t L, std::int64_t T, std::int64_t R, std::int64_t B,
              TPixel P);

// Paints the pixels of [L, R) x [T, B) that Cell paints with P, clipped to the surface.
void HatchRect(TSurface& S, std::int64_t L, std::int64_t T, std::int64_t R, std::int64_t B,
               THatchCell Cell, TPixel P);

// Paints what a pen of width PenWidth paints from A to B: every pixel of the 1-pixel line but
// B itself, each widened to the pen's square. Time is bounded by the surface's height, not by
// the line's length.
void StrokeLine(TSurface& S, TPoint64 A, TPoint64 B, int PenWidth, TPixel P);

} // namespace Raster

} // namespace karvo
