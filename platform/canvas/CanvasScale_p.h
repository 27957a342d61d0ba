// Private to the canvas: drawing at a device pixel ratio other than 1, by the rules that
// Canvas.h states.
#pragma once

#include "../raster/Raster_p.h"
#include <karvo/platform/Canvas.h>

namespace karvo {

namespace Scale {

using i64 = std::int64_t;

struct TDeviceMap {
    double Ratio = 1;

    // The first device pixel of logical pixel V, D(V).
    i64 Pos(i64 V) const { return DeviceCoordinate(V, Ratio); }
    // The middle device pixel of logical pixel V's block (the shift floors).
    i64 Mid(i64 V) const { return (Pos(V) + Pos(V + 1)) >> 1; }
    Raster::TPoint64 Mid(TPoint P) const { return {Mid(P.X), Mid(P.Y)}; }
    // A pen of Width logical pixels in device pixels, at least 1.
    int PenWidth(int Width) const;
    // A bound on the logical pixels that reach a surface of Extent device pixels.
    i64 LogicalExtent(int Extent) const;
};

// Fills the device blocks of the logical pixels [L, R) x [T, B); a Stroke keeps at least one
// device pixel in each direction where the logical rectangle has any.
void FillRect(TSurface& S, const TDeviceMap& M, i64 L, i64 T, i64 R, i64 B, TPixel P, bool Stroke);

// What LineTo paints from A to B with a pen of Width logical pixels.
void StrokeLine(TSurface& S, const TDeviceMap& M, TPoint A, TPoint B, int Width, TPixel P);

} // namespace Scale

} // namespace karvo
