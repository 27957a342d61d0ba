// Lines of the canvas: MoveTo, LineTo, Polyline, and the clipped span and pen plotting that
// every shape shares.
#include "../raster/RasterTarget_p.h"
#include "../raster/Raster_p.h"
#include "CanvasScale_p.h"
#include <karvo/platform/Canvas.h>

#include <algorithm>

namespace karvo {

namespace Raster {
namespace {

i64 Clamp64(i128 V, i64 Lo, i64 Hi) {
    return V < Lo ? Lo : V > Hi ? Hi : static_cast<i64>(V);
}

// The 1-pixel line from A to B in closed form: along the major axis pixel i (0 <= i < N)
// steps i, along the minor axis floor((2 i M + N) / (2 N)), i.e. i * M / N rounded half up,
// which is the pixel sequence of Bresenham's algorithm. The closed form lets the rows of a
// clip window be mapped straight to the pixels that reach them.
struct TThinLine {
    i64 X0, Y0;
    i64 Sx, Sy; // +1 or -1
    i64 N, M;   // major and minor lengths, N > 0, 0 <= M <= N
    bool XMajor;

    i64 Minor(i64 I) const { return static_cast<i64>(FloorDiv(i128(2) * I * M + N, i128(2) * N)); }
    i64 X(i64 I) const { return X0 + Sx * (XMajor ? I : Minor(I)); }
    i64 Y(i64 I) const { return Y0 + Sy * (XMajor ? Minor(I) : I); }

    // The pixels i in [0, N) whose y lies in [Ya, Yb], as [First, Last]; First > Last when
    // there are none.
    void RowRange(i64 Ya, i64 Yb, i64& First, i64& Last) const {
        // Offsets along y, in the line's own direction.
        i128 Ka = Sy > 0 ? i128(Ya) - Y0 : i128(Y0) - Yb;
        i128 Kb = Sy > 0 ? i128(Yb) - Y0 : i128(Y0) - Ya;
        i128 F, L;
        if (!XMajor) {
            F = Ka;
            L = Kb;
        } else if (M == 0) {
            F = Ka <= 0 && 0 <= Kb ? 0 : N;
            L = N - 1;
        } else {
            // Minor(i) >= k  <=>  i >= ceil((2k - 1) N / 2M);
            // Minor(i) <= k  <=>  i <= ceil((2k + 1) N / 2M) - 1.
            F = CeilDiv((2 * Ka - 1) * N, i128(2) * M);
            L = CeilDiv((2 * Kb + 1) * N, i128(2) * M) - 1;
        }
        First = Clamp64(F, 0, N);
        Last = Clamp64(L, -1, N - 1);
    }
};

} // namespace

void FillRect(TSurface& S, i64 L, i64 T, i64 R, i64 B, TPixel P) {
    L = std::max<i64>(L, 0);
    T = std::max<i64>(T, 0);
    R = std::min<i64>(R, S.Width());
    B = std::min<i64>(B, S.Height());
    if (L >= R || T >= B) return;
    TargetOf(S).Fill(int(L), int(T), int(R), int(B), P);
}

void HatchRect(TSurface& S, i64 L, i64 T, i64 R, i64 B, THatchCell Cell, TPixel P) {
    if (Cell == 0) return;
    L = std::max<i64>(L, 0);
    T = std::max<i64>(T, 0);
    R = std::min<i64>(R, S.Width());
    B = std::min<i64>(B, S.Height());
    if (L >= R || T >= B) return;
    TargetOf(S).Hatch(int(L), int(T), int(R), int(B), Cell, P);
}

void StrokeLine(TSurface& S, TPoint64 A, TPoint64 B, int PenWidth, TPixel P) {
    if (S.Empty()) return;
    const i64 Dx = B.X - A.X;
    const i64 Dy = B.Y - A.Y;
    const i64 Adx = Dx < 0 ? -Dx : Dx;
    const i64 Ady = Dy < 0 ? -Dy : Dy;
    TThinLine Line{
        A.X,       A.Y, Dx < 0 ? -1 : 1, Dy < 0 ? -1 : 1, std::max(Adx, Ady), std::min(Adx, Ady),
        Adx >= Ady};
    if (Line.N == 0) return; // the end point is never painted, so a zero-length line paints nothing
    const TPenExtent E = PenExtent(PenWidth);
    if (Line.M == 0 && TargetOf(S).Abilities().Shortcuts) { // horizontal or vertical: one rectangle
        const i64 X1 = Line.X(Line.N - 1), Y1 = Line.Y(Line.N - 1);
        FillRect(S, std::min<i64>(A.X, X1) - E.Lo, std::min<i64>(A.Y, Y1) - E.Lo,
                 std::max<i64>(A.X, X1) + E.Hi + 1, std::max<i64>(A.Y, Y1) + E.Hi + 1, P);
        return;
    }
    const i64 W = S.Width();
    const i64 H = S.Height();

    const i64 YFirst = Line.Y(0), YLast = Line.Y(Line.N - 1);
    const i64 Top = std::max<i64>(std::min(YFirst, YLast) - E.Lo, 0);
    const i64 Bottom = std::min<i64>(std::max(YFirst, YLast) + E.Hi, H - 1);
    if (Top > Bottom) return;
    // Horizontal and vertical extents of the whole line, to skip work when it misses.
    const i64 XFirst = Line.X(0), XLast = Line.X(Line.N - 1);
    if (std::max(XFirst, XLast) + E.Hi < 0 || std::min(XFirst, XLast) - E.Lo >= W) return;

    TRasterTarget& Bands = TargetOf(S);
    for (i64 Y = Top; Y <= Bottom; ++Y) {
        // The pixels whose pen square reaches row Y: those on rows Y - Hi .. Y + Lo. As the
        // line is monotone and 8-connected, their squares make one span on this row.
        i64 First, Last;
        Line.RowRange(Y - E.Hi, Y + E.Lo, First, Last);
        if (First > Last) continue;
        const i64 Xa = Line.X(First), Xb = Line.X(Last);
        const i64 L = std::max<i64>(std::min(Xa, Xb) - E.Lo, 0);
        const i64 R = std::min<i64>(std::max(Xa, Xb) + E.Hi + 1, W);
        if (L >= R) continue;
        Bands.Fill(int(L), int(Y), int(R), int(Y + 1), P);
    }
}

} // namespace Raster

void TCanvas::MoveTo(int X, int Y) {
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y) {
    if (FScaled)
        Scale::StrokeLine(*FSurface, {FRatio}, FPenPos, {X, Y}, Pen.Width, PixelOf(Pen.Color));
    else
        Raster::StrokeLine(*FSurface, FPenPos, TPoint{X, Y}, Pen.Width, PixelOf(Pen.Color));
    FPenPos = {X, Y};
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
    if (Points.size() < 2) return;
    const TPixel P = PixelOf(Pen.Color);
    for (std::size_t I = 0; I + 1 < Points.size(); ++I) {
        if (FScaled)
            Scale::StrokeLine(*FSurface, {FRatio}, Points[I], Points[I + 1], Pen.Width, P);
        else
            Raster::StrokeLine(*FSurface, Points[I], Points[I + 1], Pen.Width, P);
    }
}

} // namespace karvo
