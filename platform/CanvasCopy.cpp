// Copies between canvases: CopyRect and Draw, by the raster operations of CopyMode.
#include "Bitmap.h"
#include "Canvas.h"
#include "Raster_p.h"

#include <algorithm>
#include <cstring>

namespace {

using i64 = std::int64_t;

// Combines the W x H block of S at (Sx, Sy) into D at (Dx, Dy), both clipped to their surfaces.
// S and D may be the same surface, with overlapping blocks.
void CopyBlock(TSurface& D, i64 Dx, i64 Dy, i64 W, i64 H, TSurface& S, i64 Sx, i64 Sy,
               TCopyMode Mode) {
    if (W <= 0 || H <= 0) return;
    if (Mode == BLACKNESS) { // needs no source
        Raster::FillRect(D, Dx, Dy, Dx + W, Dy + H, 0);
        return;
    }
    // Offsets (u, v) into the block for which both pixels lie on their surfaces.
    const i64 U0 = std::max({i64(0), -Dx, -Sx});
    const i64 U1 = std::min({W, i64(D.Width()) - Dx, i64(S.Width()) - Sx});
    const i64 V0 = std::max({i64(0), -Dy, -Sy});
    const i64 V1 = std::min({H, i64(D.Height()) - Dy, i64(S.Height()) - Sy});
    if (U0 >= U1 || V0 >= V1) return;
    const int L = static_cast<int>(Dx + U0), T = static_cast<int>(Dy + V0);
    const int Cols = static_cast<int>(U1 - U0), Rows = static_cast<int>(V1 - V0);
    const int SL = static_cast<int>(Sx + U0), ST = static_cast<int>(Sy + V0);
    const bool Whole = L == 0 && T == 0 && Cols == D.Width() && Rows == D.Height();

    if (const auto SU = S.Uniform()) {
        if (Mode == SRCCOPY) {
            Raster::FillRect(D, L, T, i64(L) + Cols, i64(T) + Rows, *SU);
            return;
        }
        if (*SU == 0) return; // xor with black changes nothing
        if (Whole && D.Uniform()) {
            D.SetUniform(*D.Uniform() ^ *SU);
            return;
        }
        const TPixmap& DP = D.Pixels();
        for (int Y = T; Y < T + Rows; ++Y) {
            TPixel* Row = DP.Row(Y) + L;
            for (int X = 0; X < Cols; ++X)
                Row[X] ^= *SU;
        }
        return;
    }
    // Xor onto black is a copy.
    if (Mode == SRCINVERT && D.Uniform() == TPixel{0}) Mode = SRCCOPY;
    const TPixmap& SP = S.Pixels();
    const TPixmap& DP = (Whole && Mode == SRCCOPY) ? D.PixelsToOverwrite() : D.Pixels();
    // Row and column order that never reads a pixel already written, for overlapping blocks
    // of one surface.
    const bool Upward = &S == &D && T > ST;
    for (int I = 0; I < Rows; ++I) {
        const int R = Upward ? Rows - 1 - I : I;
        TPixel* To = DP.Row(T + R) + L;
        const TPixel* From = SP.Row(ST + R) + SL;
        if (Mode == SRCCOPY) {
            std::memmove(To, From, sizeof(TPixel) * Cols);
        } else if (&S == &D && To > From && To < From + Cols) {
            for (int X = Cols - 1; X >= 0; --X)
                To[X] ^= From[X];
        } else {
            for (int X = 0; X < Cols; ++X)
                To[X] ^= From[X];
        }
    }
}

} // namespace

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect) {
    const i64 W = std::min(i64(Dest.Right) - Dest.Left, i64(SourceRect.Right) - SourceRect.Left);
    const i64 H = std::min(i64(Dest.Bottom) - Dest.Top, i64(SourceRect.Bottom) - SourceRect.Top);
    CopyBlock(*FSurface, Dest.Left, Dest.Top, W, H, *Source.FSurface, SourceRect.Left,
              SourceRect.Top, CopyMode);
}

void TCanvas::Draw(int X, int Y, TBitmap& Graphic) {
    CopyBlock(*FSurface, X, Y, Graphic.Width(), Graphic.Height(), Graphic.Surface(), 0, 0,
              CopyMode);
}
