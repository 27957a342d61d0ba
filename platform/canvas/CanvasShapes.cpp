// Filled shapes of the canvas: Rectangle, Polygon and FillRect.
#include "../raster/RasterTarget_p.h"
#include "../raster/Raster_p.h"
#include "CanvasScale_p.h"
#include <karvo/platform/Canvas.h>

#include <algorithm>
#include <array>
#include <vector>

namespace karvo {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

using Raster::CeilDiv;
using Raster::FloorDiv;

// Where an edge crosses a row: the exact x = Num / Den, Den > 0.
struct TCrossing {
    i128 Num;
    i128 Den;
    friend bool operator<(const TCrossing& A, const TCrossing& B) {
        return A.Num * B.Den < B.Num * A.Den;
    }
};

// Whether the four corners make an axis-parallel rectangle, as bars and frames are.
template <typename TPt> bool IsAxisRectangle(std::span<const TPt> Pts) {
    if (Pts.size() != 4) return false;
    const TPt &P0 = Pts[0], &P1 = Pts[1], &P2 = Pts[2], &P3 = Pts[3];
    return (P0.X == P1.X && P1.Y == P2.Y && P2.X == P3.X && P3.Y == P0.Y) ||
           (P0.Y == P1.Y && P1.X == P2.X && P2.Y == P3.Y && P3.X == P0.X);
}

// Fills the pixels whose centres lie inside the polygon (even-odd rule) or on one of its edges.
// Each row is solved exactly in integers: edges cross it at rationals, a span between two
// crossings takes the whole pixels from the ceiling of the first to the floor of the second.
// Points are logical ones, or device ones of a canvas at a ratio.
// Fill(L, T, R, B) paints [L, R) x [T, B) with the brush.
template <typename TPt, typename TFill>
void FillPolygon(TSurface& S, std::span<const TPt> Pts, const TFill& Fill) {
    const std::size_t N = Pts.size();
    if (IsAxisRectangle(Pts) && TargetOf(S).Abilities().Shortcuts) { // the same pixels in one fill
        const TPt &P0 = Pts[0], &P2 = Pts[2];
        Fill(i64(std::min(P0.X, P2.X)), i64(std::min(P0.Y, P2.Y)), i64(std::max(P0.X, P2.X)) + 1,
             i64(std::max(P0.Y, P2.Y)) + 1);
        return;
    }
    i64 MinY = Pts[0].Y, MaxY = Pts[0].Y;
    for (const TPt& P : Pts) {
        MinY = std::min<i64>(MinY, P.Y);
        MaxY = std::max<i64>(MaxY, P.Y);
    }
    const i64 Top = std::max<i64>(MinY, 0);
    const i64 Bottom = std::min<i64>(MaxY, i64(S.Height()) - 1);
    if (Top > Bottom || S.Width() <= 0) return;

    // Crossings of one row; the shapes a chart draws need no heap.
    std::array<TCrossing, 32> Small;
    std::vector<TCrossing> Large;
    TCrossing* Xs = Small.data();
    if (N > Small.size()) {
        Large.resize(N);
        Xs = Large.data();
    }

    // Crossings lie between the x of their edge's ends, so every column fits 64 bits.
    auto Span = [&Fill](i64 L, i64 R, i64 Y) { Fill(L, Y, R + 1, Y + 1); };
    for (i64 Y = Top; Y <= Bottom; ++Y) {
        std::size_t Count = 0;
        for (std::size_t I = 0; I < N; ++I) {
            const TPt& P = Pts[I];
            const TPt& Q = Pts[(I + 1) % N];
            if (P.Y == Q.Y) {
                if (P.Y == Y) { // a horizontal edge on this row: all of it is on the boundary
                    Span(std::min(P.X, Q.X), std::max(P.X, Q.X), Y);
                }
                continue;
            }
            const TPt& A = P.Y < Q.Y ? P : Q; // upper end
            const TPt& B = P.Y < Q.Y ? Q : P;
            if (Y < A.Y || Y > B.Y) continue;
            const i128 Den = i128(B.Y) - A.Y;
            const i128 Num = i128(A.X) * Den + (i128(Y) - A.Y) * (i128(B.X) - A.X);
            const i128 X = FloorDiv(Num, Den);
            if (X * Den == Num) { // the edge passes through this pixel's centre
                Span(static_cast<i64>(X), static_cast<i64>(X), Y);
            }
            if (Y < B.Y) // half-open in y, so each crossing of the row counts once
                Xs[Count++] = {Num, Den};
        }
        std::sort(Xs, Xs + Count);
        for (std::size_t I = 0; I + 1 < Count; I += 2) {
            Span(static_cast<i64>(CeilDiv(Xs[I].Num, Xs[I].Den)),
                 static_cast<i64>(FloorDiv(Xs[I + 1].Num, Xs[I + 1].Den)), Y);
        }
    }
}

// What fills device pixels with a brush: one colour, or a hatch's lines.
struct TBrushFill {
    TSurface& S;
    TPixel Color;
    THatchCell Cell; // 0: solid
    void operator()(i64 L, i64 T, i64 R, i64 B) const {
        if (Cell == 0)
            Raster::FillRect(S, L, T, R, B, Color);
        else
            Raster::HatchRect(S, L, T, R, B, Cell, Color);
    }
};

bool Hatched(const TBrush& Brush) {
    return HatchCellOf(Brush.Style) != 0;
}

} // namespace

void TCanvas::HatchRect(i64 L, i64 T, i64 R, i64 B) {
    if (R <= L || B <= T) return;
    const THatchCell Cell = HatchCellOf(Brush.Style);
    if (FScaled) {
        const Scale::TDeviceMap M{FRatio};
        Raster::HatchRect(*FSurface, M.Pos(L), M.Pos(T), M.Pos(R), M.Pos(B), Cell,
                          PixelOf(Brush.Color));
    } else {
        Raster::HatchRect(*FSurface, L, T, R, B, Cell, PixelOf(Brush.Color));
    }
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    const i64 L = std::min(X1, X2), R = std::max(X1, X2);
    const i64 T = std::min(Y1, Y2), B = std::max(Y1, Y2);
    if (L == R || T == B) return;
    const Scale::TDeviceMap M{FRatio};
    const auto Fill = [this, &M](i64 FL, i64 FT, i64 FR, i64 FB, TPixel P, bool Stroke) {
        if (FScaled)
            Scale::FillRect(*FSurface, M, FL, FT, FR, FB, P, Stroke);
        else
            Raster::FillRect(*FSurface, FL, FT, FR, FB, P);
    };
    if (Brush.Style == bsSolid) Fill(L, T, R, B, PixelOf(Brush.Color), false);
    if (Hatched(Brush)) HatchRect(L, T, R, B);
    // The outline runs along columns L and R - 1 and rows T and B - 1; the pen's square on
    // each of its pixels makes four bands.
    const Raster::TPenExtent E = Raster::PenExtent(Pen.Width);
    const TPixel P = PixelOf(Pen.Color);
    const i64 OL = L - E.Lo, OR = R - 1 + E.Hi + 1;
    const i64 OT = T - E.Lo, OB = B - 1 + E.Hi + 1;
    Fill(OL, OT, OR, T + E.Hi + 1, P, true); // top
    Fill(OL, B - 1 - E.Lo, OR, OB, P, true); // bottom
    Fill(OL, OT, L + E.Hi + 1, OB, P, true); // left
    Fill(R - 1 - E.Lo, OT, OR, OB, P, true); // right
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
    if (Points.size() < 2) return;
    if (FScaled) {
        ScaledPolygon(Points);
        return;
    }
    const TPixel P = PixelOf(Pen.Color);
    if (Hatched(Brush))
        FillPolygon(*FSurface, Points,
                    TBrushFill{*FSurface, PixelOf(Brush.Color), HatchCellOf(Brush.Style)});
    if (Brush.Style == bsSolid) {
        const TPixel Fill = PixelOf(Brush.Color);
        FillPolygon(*FSurface, Points, TBrushFill{*FSurface, Fill, 0});
        // A thin outline of a filled rectangle in the fill's colour lies on pixels just filled
        // with it, as a bar's body is drawn.
        if (P == Fill && Pen.Width <= 1 && IsAxisRectangle(Points) &&
            TargetOf(*FSurface).Abilities().Shortcuts)
            return;
    }
    for (std::size_t I = 0; I < Points.size(); ++I)
        Raster::StrokeLine(*FSurface, Points[I], Points[(I + 1) % Points.size()], Pen.Width, P);
}

void TCanvas::ScaledPolygon(std::span<const TPoint> Points) {
    const Scale::TDeviceMap M{FRatio};
    const TPixel P = PixelOf(Pen.Color);
    const std::size_t N = Points.size();
    if (Brush.Style == bsSolid || Hatched(Brush)) {
        const TPixel Fill = PixelOf(Brush.Color);
        const bool Solid = Brush.Style == bsSolid;
        const TBrushFill Brushed{*FSurface, Fill, HatchCellOf(Brush.Style)};
        if (IsAxisRectangle(Points)) {
            const TPoint &P0 = Points[0], &P2 = Points[2];
            const i64 L = std::min(P0.X, P2.X), T = std::min(P0.Y, P2.Y);
            const i64 R = i64(std::max(P0.X, P2.X)) + 1, B = i64(std::max(P0.Y, P2.Y)) + 1;
            if (!Solid) {
                HatchRect(L, T, R, B);
            } else {
                Scale::FillRect(*FSurface, M, L, T, R, B, Fill, false);
                if (P == Fill && Pen.Width <= 1) return; // as at ratio 1
            }
        } else {
            // The chart's shapes need no heap.
            std::array<Raster::TPoint64, 32> Small;
            std::vector<Raster::TPoint64> Large;
            Raster::TPoint64* Device = Small.data();
            if (N > Small.size()) {
                Large.resize(N);
                Device = Large.data();
            }
            for (std::size_t I = 0; I < N; ++I)
                Device[I] = M.Mid(Points[I]);
            FillPolygon(*FSurface, std::span<const Raster::TPoint64>(Device, N), Brushed);
        }
    }
    for (std::size_t I = 0; I < N; ++I)
        Scale::StrokeLine(*FSurface, M, Points[I], Points[(I + 1) % N], Pen.Width, P);
}

void TCanvas::FillRect(const TRect& Rect) {
    if (Hatched(Brush)) {
        HatchRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
        return;
    }
    // A clear brush paints nothing, as a hollow brush does.
    if (Brush.Style != bsSolid) return;
    if (FScaled)
        Scale::FillRect(*FSurface, {FRatio}, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom,
                        PixelOf(Brush.Color), false);
    else
        Raster::FillRect(*FSurface, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom,
                         PixelOf(Brush.Color));
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
    TSurface& S = *FSurface;
    // Only a screen shows where the focus is; an exported figure does not.
    if (TargetOf(S).IsRecorder()) return;
    const Scale::TDeviceMap M{FRatio};
    // The logical extent of the surface; at a ratio, a pixel or two beyond it, clipped below.
    const i64 Width = FScaled ? M.LogicalExtent(S.Width()) : S.Width();
    const i64 Height = FScaled ? M.LogicalExtent(S.Height()) : S.Height();
    const i64 L = std::max<i64>(Rect.Left, 0), R = std::min<i64>(Rect.Right, Width);
    const i64 T = std::max<i64>(Rect.Top, 0), B = std::min<i64>(Rect.Bottom, Height);
    if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top || L >= R || T >= B) return;
    // One pixel at a time through the fill, so band records and known colours stay right.
    const auto InvertPixel = [&S](i64 X, i64 Y) {
        const TPixel P = S.PixelAt(int(X), int(Y)) ^ 0x00FFFFFFu;
        Raster::FillRect(S, X, Y, X + 1, Y + 1, P);
    };
    auto Invert = [&](i64 X, i64 Y) {
        if ((X + Y) % 2 != 0) return;
        if (!FScaled) {
            InvertPixel(X, Y);
            return;
        }
        for (i64 Dy = std::max<i64>(M.Pos(Y), 0); Dy < std::min<i64>(M.Pos(Y + 1), S.Height());
             ++Dy)
            for (i64 Dx = std::max<i64>(M.Pos(X), 0); Dx < std::min<i64>(M.Pos(X + 1), S.Width());
                 ++Dx)
                InvertPixel(Dx, Dy);
    };
    const i64 Last = i64(Rect.Right) - 1, Bottom = i64(Rect.Bottom) - 1;
    for (i64 X = L; X < R; ++X) {
        if (Rect.Top >= T) Invert(X, Rect.Top);
        if (Bottom != Rect.Top && Bottom < B) Invert(X, Bottom);
    }
    for (i64 Y = std::max<i64>(T, i64(Rect.Top) + 1); Y < std::min<i64>(B, Bottom); ++Y) {
        if (Rect.Left >= L) Invert(Rect.Left, Y);
        if (Last != Rect.Left && Last < R) Invert(Last, Y);
    }
}

} // namespace karvo
