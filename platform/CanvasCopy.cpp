// Copies between canvases: CopyRect and Draw, by the raster operations of CopyMode.
#include "Raster_p.h"
#include "SurfaceBands_p.h"
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/Canvas.h>

#include <algorithm>
#include <cstring>

namespace karvo {

namespace {

using i64 = std::int64_t;

// Combines Cols x Rows pixels of one surface's memory at (SL, ST) into (L, T), in a row and
// column order that never reads a pixel already written, for overlapping blocks.
void CopyWithin(const TPixmap& P, int L, int T, int Cols, int Rows, int SL, int ST,
                TCopyMode Mode) {
    const bool Upward = T > ST;
    for (int I = 0; I < Rows; ++I) {
        const int R = Upward ? Rows - 1 - I : I;
        TPixel* To = P.Row(T + R) + L;
        const TPixel* From = P.Row(ST + R) + SL;
        if (Mode == SRCCOPY) {
            std::memmove(To, From, sizeof(TPixel) * Cols);
        } else if (To > From && To < From + Cols) {
            for (int X = Cols - 1; X >= 0; --X)
                To[X] ^= From[X];
        } else {
            for (int X = 0; X < Cols; ++X)
                To[X] ^= From[X];
        }
    }
}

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

    TSurfaceBands DB(D);
    if (const auto SU = S.Uniform()) {
        if (Mode == SRCCOPY)
            DB.Fill(L, T, L + Cols, T + Rows, *SU);
        else
            DB.Xor(L, T, L + Cols, T + Rows, *SU);
        return;
    }
    // Xor onto black is a copy.
    if (Mode == SRCINVERT && D.Uniform() == TPixel{0}) Mode = SRCCOPY;
    if (&S == &D) {
        CopyWithin(S.Pixels(), L, T, Cols, Rows, SL, ST, Mode);
        return;
    }
    // Row by row, run by run of source pixels that read alike: a colour recorded for a run
    // becomes a fill, written pixels are copied.
    const TSurfaceBands SB(S);
    if (Mode == SRCCOPY && !D.Bands()) { // onto a view of someone else's memory
        for (int R = 0; R < Rows; ++R) {
            for (int X = 0; X < Cols;) {
                const TSurfaceBands::TRun Run = SB.RunAt(SL + X, ST + R, SL + Cols);
                const int N = Run.End - SL - X;
                if (Run.Written)
                    DB.CopyViewRow(T + R, L + X, SB.Memory(ST + R) + SL + X, N);
                else
                    DB.FillViewRow(T + R, L + X, L + X + N, Run.Colour);
                X += N;
            }
        }
        return;
    }
    for (int R = 0; R < Rows; ++R) {
        const int Y = T + R, SY = ST + R;
        for (int X = 0; X < Cols;) {
            const TSurfaceBands::TRun Run = SB.RunAt(SL + X, SY, SL + Cols);
            const int N = Run.End - SL - X;
            const int Left = L + X, Right = L + X + N;
            if (!Run.Written) {
                if (Mode == SRCCOPY)
                    DB.Fill(Left, Y, Right, Y + 1, Run.Colour);
                else
                    DB.Xor(Left, Y, Right, Y + 1, Run.Colour);
            } else {
                const TPixel* From = SB.Memory(SY) + SL + X;
                if (Mode == SRCCOPY) {
                    TPixel* To = DB.Overwrite(Left, Y, Right, Y + 1).Row(Y) + Left;
                    std::memmove(To, From, sizeof(TPixel) * std::size_t(N));
                } else {
                    TPixel* To = DB.WriteOut(Left, Y, Right, Y + 1).Row(Y) + Left;
                    for (int I = 0; I < N; ++I)
                        To[I] ^= From[I];
                }
            }
            X += N;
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

void TCanvas::DrawDisposing(TBitmap& Graphic) {
    if (FOwner && FOwner != &Graphic && CopyMode == SRCCOPY && FOwner->Width() == Graphic.Width() &&
        FOwner->Height() == Graphic.Height()) {
        FOwner->SwapPixels(Graphic);
        return;
    }
    Draw(0, 0, Graphic);
}

} // namespace karvo
