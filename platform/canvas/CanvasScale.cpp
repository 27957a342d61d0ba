// Drawing at a device pixel ratio: logical rectangles and lines mapped to device pixels.
#include "CanvasScale_p.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace karvo {

namespace Scale {

int TDeviceMap::PenWidth(int Width) const {
    const i64 W = Pos(std::max(Width, 1)) - Pos(0);
    return static_cast<int>(std::clamp<i64>(W, 1, INT_MAX));
}

i64 TDeviceMap::LogicalExtent(int Extent) const {
    // Every logical pixel from Extent / r + 1 on begins beyond the surface; held far below
    // the 64-bit range for a tiny ratio.
    const double Logical = std::min(std::ceil(double(Extent) / Ratio), 0x1p40);
    return static_cast<i64>(Logical) + 1;
}

namespace {

// A stroke's logical pixels [Lo, Hi) that round to no device pixel keep one; below a ratio of 1
// the last logical pixel may round to the surface's edge while it begins on the surface.
void KeepOnePixel(i64 Lo, i64 Hi, i64& DLo, i64& DHi, int Extent, double Ratio) {
    if (Hi <= Lo || DHi != DLo) return;
    if (DLo == Extent && double(Lo) * Ratio < Extent) --DLo;
    DHi = DLo + 1;
}

} // namespace

void FillRect(TSurface& S, const TDeviceMap& M, i64 L, i64 T, i64 R, i64 B, TPixel P, bool Stroke) {
    i64 DL = M.Pos(L), DT = M.Pos(T), DR = M.Pos(R), DB = M.Pos(B);
    if (Stroke) {
        KeepOnePixel(L, R, DL, DR, S.Width(), M.Ratio);
        KeepOnePixel(T, B, DT, DB, S.Height(), M.Ratio);
    }
    Raster::FillRect(S, DL, DT, DR, DB, P);
}

void StrokeLine(TSurface& S, const TDeviceMap& M, TPoint A, TPoint B, int Width, TPixel P) {
    if (A == B) return;
    if (A.X != B.X && A.Y != B.Y) {
        Raster::StrokeLine(S, M.Mid(A), M.Mid(B), M.PenWidth(Width), P);
        return;
    }
    // Axis-parallel: the logical pixels from A to the one before B, each widened to the pen's
    // square, make one rectangle.
    const auto Before = [](i64 From, i64 To) {
        return To == From ? To : To > From ? To - 1 : To + 1;
    };
    const i64 Lx = Before(A.X, B.X), Ly = Before(A.Y, B.Y);
    const Raster::TPenExtent E = Raster::PenExtent(Width);
    FillRect(S, M, std::min<i64>(A.X, Lx) - E.Lo, std::min<i64>(A.Y, Ly) - E.Lo,
             std::max<i64>(A.X, Lx) + E.Hi + 1, std::max<i64>(A.Y, Ly) + E.Hi + 1, P, true);
}

} // namespace Scale

} // namespace karvo
